// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/main/TrayMenuEnabler.h"

#include "runtime/hiEditMulti.h"
#include "schemes/common/MenuItemPairs.h"
#include "schemes/main/TrayMenu.h"

TrayMenuEnabler::TrayMenuEnabler(TMultiParent *element)
{
    THIEditMulti *iface = makeInterface(element, InputCount, 0);
    auto *pairs = make<MenuItemPairs>();
    pairs->Items = {TrayMenu::DynamicPs,
                    TrayMenu::DynamicRt,
                    TrayMenu::Tp,
                    TrayMenu::Ta,
                    TrayMenu::RdsSettings,
                    TrayMenu::DpsAndDrt,
                    TrayMenu::OtherSettings,
                    TrayMenu::Information};
    iface->inputs[ConnectStarted] = Point<&MenuItemPairs::doAllOn>(pairs);
    iface->inputs[DisconnectStarted] = Point<&MenuItemPairs::doAllOff>(pairs);
    iface->inputs[StartUp] = Point<&MenuItemPairs::doAllOff>(pairs);
    pairs->onPair = event(ItemEnabled);
}

THIEditMulti *TrayMenuEnabler::create(TMultiParent *element, QObject *)
{
    return (new TrayMenuEnabler(element))->interfaceElement();
}
