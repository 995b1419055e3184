// SPDX-License-Identifier: GPL-3.0-or-later
// One reading of the clock for the clock-time group: the UTC year, month, day, hour and minute, and the
// local zone's offset from UTC in half hours (signed; a zone a quarter hour off a half hour is rounded to
// the nearest, halves away from zero: +5:45 gives +12, that is +6:00). The day is given as the day number
// calculation of ClockTimeGroupCode needs it to arrive at the true Modified Julian Day of the date: its
// real divisions are off by up to two days, and the reading makes up for that.
#pragma once

#include "runtime/TEventPoint.h"

class TClockReading : public TDebug
{
  public:
    enum Part : uint16_t { Year = 0, Month = 1, Day = 2, Hour = 3, Minute = 4, Offset = 5, PartCount = 6 };

    // Reads the clock (runtime/Clock) and continues to Read.
    void doRead(TData &data, uint16_t index);
    // The part `index` of the last reading.
    void getPart(TData &data, uint16_t index);

    // The Modified Julian Day of a date (days since 17 November 1858).
    static int64_t ModifiedJulianDay(int32_t year, int32_t month, int32_t day);
    // The day to hand to ClockTimeGroupCode::DayCode so that it gives the Modified Julian Day.
    static int32_t CorrectedDay(int32_t year, int32_t month, int32_t day);
    // A zone's offset from UTC in half hours.
    static int32_t HalfHours(int offsetSeconds);

    TEventPoint onRead;

  private:
    int32_t m_parts[PartCount] = {};
};
