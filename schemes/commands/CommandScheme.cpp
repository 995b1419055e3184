// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/commands/CommandScheme.h"

#include "runtime/hiEditMulti.h"
#include "schemes/commands/AutomationServer.h"

CommandScheme::CommandScheme(TMultiParent *element)
{
    THIEditMulti *iface = makeInterface(element, InputCount, 0);
    auto *server = make<TCommandServer>();
    for (uint16_t i = 0; i < TCommandServer::OutputCount; ++i)
        server->onEvent[i] = event(i);
    auto *automation = make<TAutomationServer>(*server);
    automation->onListening = event(AutomationListening);
    automation->onLastCommand = event(AutomationLastCommand);
    server->automationStatus = [automation] { return automation->status(); };
    for (uint16_t i = 0; i < DataInputCount; ++i)
        server->dtValue[i] = outside(i);
    iface->inputs[CommandSent] = Point<&TCommandServer::doCommandSent>(server);
    iface->inputs[FirstSensorText] = Point<&TCommandServer::doSensorText>(server, 0);
    iface->inputs[SecondSensorText] = Point<&TCommandServer::doSensorText>(server, 1);
    iface->inputs[CommandKept] = Point<&TCommandServer::doCommandKept>(server);
    iface->inputs[ApplyAutomation] = Point<&TAutomationServer::doApply>(automation);
}

THIEditMulti *CommandScheme::create(TMultiParent *element, QObject *)
{
    return (new CommandScheme(element))->interfaceElement();
}
