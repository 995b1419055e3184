// SPDX-License-Identifier: GPL-3.0-or-later
// Turns states into (item number, state) pairs, the two values that THIXPMenus::doCheck and doEnable
// take.
#pragma once

#include "runtime/TEventPoint.h"

#include <vector>

// Fires one pair (item, state) into `output`.
void FireMenuPair(const TEventPoint &output, int32_t item, int32_t state);

class MenuItemPairs : public TDebug
{
  public:
    // The menu items, by input number.
    std::vector<int32_t> Items;

    // Input i: the pair (Items[i], 1) when the value is 1, (Items[i], 0) for any other value.
    void doState(TData &data, uint16_t index);
    // One pair per item, in order: (item, 1), or (item, 0).
    void doAllOn(TData &data, uint16_t index);
    void doAllOff(TData &data, uint16_t index);

    TEventPoint onPair;

  private:
    void fireAll(int32_t state);
};
