// SPDX-License-Identifier: GPL-3.0-or-later
// Fan-out: passes one event on to each of its outputs in turn.
#pragma once

#include "runtime/TEventPoint.h"

#include <vector>

class THIHub : public TDebug
{
  public:
    explicit THIHub(int count) : onEvent(count) {}

    // Any point number: fires outputs 0 to N-1 in order, each with its own copy of the record.
    void doWork(TData &data, uint16_t index);

    std::vector<TEventPoint> onEvent;
};
