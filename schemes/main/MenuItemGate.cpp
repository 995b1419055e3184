// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/main/MenuItemGate.h"

#include <algorithm>

void MenuItemGate::doPair(TData &data, uint16_t)
{
    const int32_t item = ToInteger(data);
    const bool on = data.nextValue && ToInteger(*data.nextValue) != 0;
    if (on && std::find(Available.begin(), Available.end(), item) == Available.end()) return;
    ContinueWith(data, onPair);
}
