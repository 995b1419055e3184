// One reading of the local clock for the clock-time group: year, month, day, hour and minute. The day is
// given as the day number calculation of ClockTimeGroupCode needs it to arrive at the true Modified Julian
// Day of the date: its real divisions are off by up to two days, and the reading makes up for that.
#pragma once

#include "runtime/TEventPoint.h"

class TClockReading : public TDebug
{
  public:
    enum Part : uint16_t { Year = 0, Month = 1, Day = 2, Hour = 3, Minute = 4 };

    // Reads the clock (runtime/Clock) and continues to Read.
    void doRead(TData &data, uint16_t index);
    // The part `index` of the last reading.
    void getPart(TData &data, uint16_t index);

    // The Modified Julian Day of a date (days since 17 November 1858).
    static int64_t ModifiedJulianDay(int32_t year, int32_t month, int32_t day);
    // The day to hand to ClockTimeGroupCode::DayCode so that it gives the Modified Julian Day.
    static int32_t CorrectedDay(int32_t year, int32_t month, int32_t day);

    TEventPoint onRead;

  private:
    int32_t m_parts[5] = {};
};
