// SPDX-License-Identifier: GPL-3.0-or-later
// Sends its data on when triggered; the trigger's own value is never used.
#pragma once

#include "runtime/TEventPoint.h"

class THIDoData : public TDebug
{
  public:
    void doEmit(TData &data, uint16_t index);

    TData Data;

    TEventPoint onEmitted;
    TEventPoint dtData;
};
