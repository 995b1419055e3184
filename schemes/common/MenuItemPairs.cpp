// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/common/MenuItemPairs.h"

#include "runtime/Read.h"
#include "runtime/TDataChain.h"

void FireMenuPair(const TEventPoint &output, int32_t item, int32_t state)
{
    const TDataChain pair{IntegerData(item), IntegerData(state)};
    FireData(output, pair.head());
}

void MenuItemPairs::fireAll(int32_t state)
{
    for (const int32_t item : Items)
        FireMenuPair(onPair, item, state);
}

void MenuItemPairs::doState(TData &data, uint16_t index)
{
    if (index < Items.size())
        FireMenuPair(onPair, Items[index], ReadInteger(data, TEventPoint()) == 1 ? 1 : 0);
}

void MenuItemPairs::doAllOn(TData &, uint16_t)
{
    fireAll(1);
}

void MenuItemPairs::doAllOff(TData &, uint16_t)
{
    fireAll(0);
}
