// SPDX-License-Identifier: GPL-3.0-or-later
// Counts up or down between two bounds, wrapping to the other bound.
#pragma once

#include "runtime/TEventPoint.h"

#include <cstdint>

// One step of a counter with 32-bit wrapping arithmetic. Returns true when the value passed the bound
// and was put on the other one (the overshoot is not carried).
bool CountUp(int32_t &value, int32_t step, int32_t min, int32_t max);
bool CountDown(int32_t &value, int32_t step, int32_t min, int32_t max);

class THICounter : public TDebug
{
  public:
    enum : uint8_t { Up, Down };

    void doNext(TData &data, uint16_t index);
    void doReset(TData &data, uint16_t index);
    void doSetMin(TData &data, uint16_t index);
    void doSetMax(TData &data, uint16_t index);
    void doSetStep(TData &data, uint16_t index);
    void getCount(TData &data, uint16_t index);

    // The start value; it becomes the current value.
    void setInitial(int32_t value) { m_value = value; }

    int32_t Min = 0;
    int32_t Max = 100;
    int32_t Step = 1;
    uint8_t Direction = Up;

    TEventPoint onCounted;
    TEventPoint dtMin;
    TEventPoint dtMax;
    TEventPoint dtStep;

  private:
    int32_t m_value = 0;
};
