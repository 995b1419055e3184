// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/TrayMenuChecks.h"

#include "runtime/hiEditMulti.h"
#include "schemes/MenuItemPairs.h"
#include "schemes/TrayMenu.h"

TrayMenuChecks::TrayMenuChecks(TMultiParent *element)
{
    THIEditMulti *iface = makeInterface(element, InputCount, 0);
    auto *pairs = make<MenuItemPairs>();
    pairs->Items = {TrayMenu::DynamicPs, TrayMenu::DynamicRt, TrayMenu::Tp, TrayMenu::Ta};
    for (uint16_t input = 0; input < InputCount; ++input)
        iface->inputs[input] = Point<&MenuItemPairs::doState>(pairs, input);
    pairs->onPair = event(ItemChecked);
}

THIEditMulti *TrayMenuChecks::create(TMultiParent *element, QObject *)
{
    return (new TrayMenuChecks(element))->interfaceElement();
}
