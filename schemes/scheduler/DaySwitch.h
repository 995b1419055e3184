// SPDX-License-Identifier: GPL-3.0-or-later
// The day buttons of a scheduler window: showing a day brings its page to the front and marks its
// button, and only its button.
#pragma once

#include "runtime/TEventPoint.h"

#include <array>

class TDaySwitch : public TDebug
{
  public:
    static constexpr int DayCount = 7;

    // The point number is the day (0 Monday to 6 Sunday).
    void doShowDay(TData &data, uint16_t index);

    std::array<TEventPoint, DayCount> onPage;
    std::array<TEventPoint, DayCount> onMark;
    std::array<TEventPoint, DayCount> onUnmark;
};
