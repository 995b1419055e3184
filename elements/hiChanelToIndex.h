// SPDX-License-Identifier: GPL-3.0-or-later
// Tells which of its inputs was fired last.
#pragma once

#include "runtime/TEventPoint.h"

class THIChanelToIndex : public TDebug
{
  public:
    // Input number i (any point number): continues to Index with i.
    void doWork(TData &data, uint16_t index);

    const TData &lastValue() const { return m_last; }

    TEventPoint onIndex;

  private:
    TData m_last;
};
