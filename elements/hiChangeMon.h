// Tells whether a value differs from the one before it.
#pragma once

#include "runtime/TEventPoint.h"

class THIChangeMon : public TDebug
{
  public:
    void doCheck(TData &data, uint16_t index);

    TEventPoint onChanged;
    TEventPoint onUnchanged;
    TEventPoint dtValue;

  private:
    TData m_last;
};
