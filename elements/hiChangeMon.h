// SPDX-License-Identifier: GPL-3.0-or-later
// Tells whether a value differs from the one before it.
#pragma once

#include "runtime/TEventPoint.h"

class THIChangeMon : public TDebug
{
  public:
    void doCheck(TData &data, uint16_t index);
    // Forgets the last value: the next check reports a change whatever it brings.
    void doClear(TData &data, uint16_t index);

    TEventPoint onChanged;
    TEventPoint onUnchanged;
    TEventPoint dtValue;

  private:
    TData m_last;
};
