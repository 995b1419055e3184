/*
 * Sends menu item states as two-value chains of item number and state. doState sends one item's
 * state; doAllOn and doAllOff send the same state for every item in Items order.
 */
#include "schemes/MenuItemPairs.h"

#include "runtime/Read.h"

void FireMenuPair(const TEventPoint &output, int32_t item, int32_t state)
{
    TData pair;
    SetInteger(pair, item);
    TData second;
    SetInteger(second, state);
    // The chain is freed right after firing, so a receiver must copy its values if it needs them
    // later.
    AppendChain(pair, second);
    FireData(output, pair);
    FreeChain(pair);
}

void MenuItemPairs::fireAll(int32_t state)
{
    for (const int32_t item : Items)
        FireMenuPair(onPair, item, state);
}

void MenuItemPairs::doState(TData &data, uint16_t index)
{
    // An index beyond Items is ignored. Only a value of exactly 1 counts as on: 2 or -1 send 0.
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
