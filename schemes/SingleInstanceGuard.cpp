#include "schemes/SingleInstanceGuard.h"

#include "elements/hiMailSlot_Client.h"
#include "elements/hiMailSlot_Server.h"
#include "elements/hiWinEnum.h"
#include "elements/hiWinTools.h"
#include "runtime/hiEditMulti.h"
#include "schemes/SingleInstanceSteps.h"

SingleInstanceGuard::SingleInstanceGuard(TMultiParent *element)
{
    auto *server = make<THIMailSlot_Server>();
    server->SlotName = "Quiven";
    auto *client = make<THIMailSlot_Client>();
    client->SlotName = "Quiven";
    auto *windows = make<THIWinEnum>();
    windows->VisibleOnly = true;
    auto *tool = make<THIWinTools>();
    auto *steps = make<SingleInstanceSteps>();
    steps->WindowTitle = "Fform";
    THIEditMulti *iface = makeInterface(element, 1, 0);

    iface->inputs[0] = Point<&THIMailSlot_Server::doCreateSlot>(server);
    server->onSlotCreated = Point<&SingleInstanceSteps::doSlotCreated>(steps);
    server->onMessageReceived = Point<&THIEditMulti::doWork>(iface, 0);
    steps->onSendMessage = Point<&THIMailSlot_Client::doSendSlotMessage>(client);
    client->onSlotMessageSent = Point<&SingleInstanceSteps::doMessageSent>(steps);
    steps->onEnumerate = Point<&THIWinEnum::doEnumerate>(windows);
    windows->onWindowFound = Point<&SingleInstanceSteps::doWindowFound>(steps);
    steps->onBringToForeground = Point<&THIWinTools::doBringToForeground>(tool);
    tool->dtHandle = Point<&THIWinEnum::getCurrentWindow>(windows);
    steps->onSecondInstance = Point<&THIEditMulti::doWork>(iface, 1);
}

THIEditMulti *SingleInstanceGuard::create(TMultiParent *element, QObject *, TClassMultiBase *)
{
    return (new SingleInstanceGuard(element))->interfaceElement();
}
