// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/windows/MenuChoice.h"

#include "schemes/common/MenuItemPairs.h"

#include "runtime/Read.h"

void TMenuChoice::doChoose(TData &data, uint16_t)
{
    const bool on = ReadInteger(data, TEventPoint()) == 1;
    FireMenuPair(onPair, EnableItem, on ? 1 : 0);
    FireMenuPair(onPair, DisableItem, on ? 0 : 1);
    ContinueWithInteger(data, on ? onOn : onOff, on ? 1 : 0);
}
