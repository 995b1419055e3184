// SPDX-License-Identifier: GPL-3.0-or-later
// Passes (item number, state) pairs on to a menu, but keeps the items that are not available switched
// off: a pair that would turn one of them on is dropped.
#pragma once

#include "runtime/TEventPoint.h"

#include <vector>

class MenuItemGate : public TDebug
{
  public:
    std::vector<int32_t> Available;

    // A pair (item, state); the record goes on unchanged.
    void doPair(TData &data, uint16_t index);

    TEventPoint onPair;
};
