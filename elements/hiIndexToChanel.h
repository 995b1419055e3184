// SPDX-License-Identifier: GPL-3.0-or-later
// Routes a value to the output chosen by an index.
#pragma once

#include "runtime/TEventPoint.h"

#include <vector>

class THIIndexToChanel : public TDebug
{
  public:
    explicit THIIndexToChanel(int count) : onEvent(count) {}

    // Reads the index first, then the value; an index outside 0 to N-1 does nothing.
    void doRoute(TData &data, uint16_t index);

    TData Data;

    std::vector<TEventPoint> onEvent;
    TEventPoint dtIndex;
    TEventPoint dtData;
};
