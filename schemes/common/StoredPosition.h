// SPDX-License-Identifier: GPL-3.0-or-later
// Selects a list position read from the settings file. A position inside the list selects that item (the
// list reports it); any other position leaves the list showing no item and reports -1 itself, or, when
// Clamp is set, selects the nearest item (the first or the last).
#pragma once

#include "runtime/TEventPoint.h"

class TStoredPosition : public TDebug
{
  public:
    void doLoad(TData &data, uint16_t index);

    int32_t Count = 0;
    bool Clamp = false;
    // The position to select; an empty text that matches no item (clears the selection); -1.
    TEventPoint onSelect;
    TEventPoint onClear;
    TEventPoint onPosition;
};
