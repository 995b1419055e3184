// SPDX-License-Identifier: GPL-3.0-or-later
// The rotation of a scheduler window: today's table, the entry counter and the entry taken last.
//
// Each tick advances the counter (wrapping past its maximum to 0), takes that row of today's table as
// "text;seconds", fires the text and the seconds as the next interval in milliseconds, and sets the
// maximum to today's last row. A row is shown for its seconds brought into 1..86400 (a day); a row whose
// seconds are 0, negative, empty or not a number is shown for one second.
#pragma once

#include "runtime/TEventPoint.h"

#include <QByteArray>
#include <array>

class TScheduleRotation : public TDebug
{
  public:
    static constexpr int DayCount = 7;
    static constexpr int32_t FallbackInterval = 1000;

    // A weekday digit, "0" Sunday to "6" Saturday: today's table becomes that day's, the counter 0.
    void doSelectDay(TData &data, uint16_t index);
    void doTick(TData &data, uint16_t index);
    // The entry text taken last.
    void getCurrent(TData &data, uint16_t index);

    // The pages' row accessors and last-row indexes, Monday first.
    std::array<TEventPoint, DayCount> dtRows;
    std::array<TEventPoint, DayCount> dtLastRow;
    // The entry text; the next interval in milliseconds.
    TEventPoint onEntry;
    TEventPoint onInterval;

    int32_t counter() const { return m_counter; }

  private:
    void takeRow(const QByteArray &row);

    int m_page = -1;
    int32_t m_counter = 0;
    int32_t m_maximum = 100;
    QByteArray m_current;
};
