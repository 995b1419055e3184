// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/main/TrayMenuChecks.h"

#include "runtime/hiEditMulti.h"
#include "schemes/common/MenuItemPairs.h"
#include "schemes/main/TrayMenu.h"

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
