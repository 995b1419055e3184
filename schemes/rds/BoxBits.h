// SPDX-License-Identifier: GPL-3.0-or-later
// A number shown as a row of check boxes, one bit each (Boxes[0] is bit 0): setting the number ticks the
// boxes without their own change reports, then reports the number once, so that a value set from outside
// goes out as one command rather than one for each box it changes.
#pragma once

#include "runtime/TEventPoint.h"

#include <vector>

class TCheckControl;

class TBoxBits : public TDebug
{
  public:
    std::vector<TCheckControl *> Boxes;

    // Sets the boxes from the bits of the value, then fires onSet with it.
    void doValue(TData &data, uint16_t index);
    // The number the boxes show.
    void getValue(TData &data, uint16_t index);

    TEventPoint onSet;
};
