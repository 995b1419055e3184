// SPDX-License-Identifier: GPL-3.0-or-later
// Reads one item of an array.
#pragma once

#include "runtime/TEventPoint.h"

class THIArrayRW : public TDebug
{
  public:
    void doRead(TData &data, uint16_t index);

    TEventPoint onItem;
    TEventPoint dtArray;
    TEventPoint dtIndex;
    TData Index;

  private:
    TData m_item;
};
