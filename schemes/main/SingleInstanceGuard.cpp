// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/main/SingleInstanceGuard.h"

#include "elements/hiHub.h"
#include "elements/hiIf_else.h"
#include "elements/hiIndexToChanel.h"
#include "elements/hiMailSlot_Client.h"
#include "elements/hiMailSlot_Server.h"
#include "elements/hiWinEnum.h"
#include "elements/hiWinTools.h"
#include "runtime/hiEditMulti.h"

SingleInstanceGuard::SingleInstanceGuard(TMultiParent *element)
{
    auto *server = make<THIMailSlot_Server>();
    server->SlotName = "Quiven";
    auto *client = make<THIMailSlot_Client>();
    client->SlotName = "Quiven";
    auto *windows = make<THIWinEnum>();
    windows->VisibleOnly = true;
    auto *tool = make<THIWinTools>();
    // A taken name (SlotCreated 0) sends the running instance an empty message.
    auto *nameTaken = make<THIIndexToChanel>(1);
    nameTaken->Data = StringData(QByteArray());
    // Whatever the send reported: the windows are walked, then this instance reports that it is a second.
    auto *afterSend = make<THIHub>(2);
    // Windows are looked for among this process's own, and none of them is titled "Fform", so on this
    // desktop the comparison never matches: what brings the running window forward is the message
    // itself, which reaches the first instance's MessageArrived, wired to restore its main window.
    auto *isTheWindow = make<THIIf_else>();
    isTheWindow->Operand2 = StringData("Fform");
    THIEditMulti *iface = makeInterface(element, InputCount, 0);

    iface->inputs[Check] = Point<&THIMailSlot_Server::doCreateSlot>(server);
    server->onSlotCreated = Point<&THIIndexToChanel::doRoute>(nameTaken);
    server->onMessageReceived = event(MessageArrived);
    nameTaken->onEvent[0] = Point<&THIMailSlot_Client::doSendSlotMessage>(client);
    client->onSlotMessageSent = Point<&THIHub::doWork>(afterSend);
    afterSend->onEvent[0] = Point<&THIWinEnum::doEnumerate>(windows);
    afterSend->onEvent[1] = event(SecondInstance);
    windows->onWindowFound = Point<&THIIf_else::doCompare>(isTheWindow);
    isTheWindow->onTrue = Point<&THIWinTools::doBringToForeground>(tool);
    tool->dtHandle = Point<&THIWinEnum::getCurrentWindow>(windows);
}

THIEditMulti *SingleInstanceGuard::create(TMultiParent *element, QObject *)
{
    return (new SingleInstanceGuard(element))->interfaceElement();
}
