// SPDX-License-Identifier: GPL-3.0-or-later
// A choice between two menu items, "Enable" and "Disable": the value 1 chooses the first, any other
// value the second. The chosen item is checked and the other unchecked (two (item number, state) pairs
// for THIXPMenus::doCheck), then On fires with 1 or Off with 0.
#pragma once

#include "runtime/TEventPoint.h"

class TMenuChoice : public TDebug
{
  public:
    TMenuChoice(int32_t enableItem, int32_t disableItem) : EnableItem(enableItem), DisableItem(disableItem) {}

    int32_t EnableItem;
    int32_t DisableItem;

    void doChoose(TData &data, uint16_t index);

    TEventPoint onPair;
    TEventPoint onOn;
    TEventPoint onOff;
};
