// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps one value until it is replaced or cleared back to its initial value.
#pragma once

#include "runtime/TEventPoint.h"

class THIMemory : public TDebug
{
  public:
    void doSetValue(TData &data, uint16_t index);
    void doClear(TData &data, uint16_t index);
    void getCurrent(TData &data, uint16_t index);

    // The initial value; it becomes the current value too.
    void setInitial(const TData &value);

    TEventPoint onChanged;
    TEventPoint dtValue;

  private:
    TData m_current;
    TData m_initial;
};
