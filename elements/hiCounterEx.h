// SPDX-License-Identifier: GPL-3.0-or-later
// A counter that also reports when it wraps past one of its bounds.
#pragma once

#include "runtime/TEventPoint.h"

class THICounterEx : public TDebug
{
  public:
    enum : uint8_t { Up, Down };

    THICounterEx();

    void doNext(TData &data, uint16_t index);
    void doReset(TData &data, uint16_t index);
    void doSetMax(TData &data, uint16_t index);

    // Binds the step Next performs: Up counts up, Down counts down.
    void setDirection(uint8_t direction);
    uint8_t direction() const { return m_direction; }

    int32_t Min = 0;
    int32_t Max = 100;
    int32_t Step = 1;

    TEventPoint onCounted;
    TEventPoint onPassedMax;
    TEventPoint onPassedMin;

  private:
    using StepFunction = void (THICounterEx::*)();
    void stepUp();
    void stepDown();

    int32_t m_value = 0;
    uint8_t m_direction = Up;
    StepFunction m_forward = nullptr;
};
