// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/rds/ClockReading.h"

#include "elements/ClockTimeGroupCode.h"
#include "runtime/Clock.h"

#include <QDate>
#include <cmath>

namespace {
// The Julian Day Number of 17 November 1858, day 0 of the Modified Julian Day.
constexpr int64_t ModifiedJulianDayZero = 2400001;
} // namespace

int64_t TClockReading::ModifiedJulianDay(int32_t year, int32_t month, int32_t day)
{
    return QDate(year, month, day).toJulianDay() - ModifiedJulianDayZero;
}

int32_t TClockReading::CorrectedDay(int32_t year, int32_t month, int32_t day)
{
    const int64_t wanted = ModifiedJulianDay(year, month, day);
    int32_t corrected = day + int32_t(wanted - int64_t(ClockTimeGroupCode::DayCode(year, month, day)));
    // The calculation rounds halves to even, so one step of the day may move the result by 0 or 2; a
    // few steps around the first guess always find the day that gives the wanted number.
    for (const int32_t step : {0, -1, 1, -2, 2}) {
        if (int64_t(ClockTimeGroupCode::DayCode(year, month, corrected + step)) == wanted)
            return corrected + step;
    }
    return corrected;
}

int32_t TClockReading::HalfHours(int offsetSeconds)
{
    return int32_t(std::lround(offsetSeconds / 1800.0));
}

void TClockReading::doRead(TData &data, uint16_t)
{
    const UtcClock now = CurrentUtcClock();
    const QDate &date = now.date;
    m_parts[Year] = date.year();
    m_parts[Month] = date.month();
    m_parts[Day] = CorrectedDay(date.year(), date.month(), date.day());
    m_parts[Hour] = now.time.hour();
    m_parts[Minute] = now.time.minute();
    m_parts[Offset] = HalfHours(now.offsetSeconds);
    ContinueWithNone(data, onRead);
}

void TClockReading::getPart(TData &data, uint16_t index)
{
    SetInteger(data, index < PartCount ? m_parts[index] : 0);
}
