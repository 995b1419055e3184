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

    // The point number is the day (0 Monday to 6 Sunday). The day's button is marked; its page comes to
    // the front while the window is on screen (dtShown reads 1), and otherwise when it next shows: a day
    // page is built when it first comes to the front.
    void doShowDay(TData &data, uint16_t index);
    // Brings the page of the last day shown to the front (the window came on screen).
    void doShowCurrent(TData &data, uint16_t index);

    std::array<TEventPoint, DayCount> onPage;
    TEventPoint dtShown;
    std::array<TEventPoint, DayCount> onMark;
    std::array<TEventPoint, DayCount> onUnmark;

  private:
    int m_current = -1;
};
