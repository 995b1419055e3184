// SPDX-License-Identifier: GPL-3.0-or-later
// Puts values in front of the incoming multi-value chain.
#pragma once

#include "runtime/TEventPoint.h"

class THIMT_Add : public TDebug
{
  public:
    void doAdd(TData &data, uint16_t index);

    TEventPoint onValues;
    TEventPoint dtData;
    TData Data;
};
