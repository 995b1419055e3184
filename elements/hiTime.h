// SPDX-License-Identifier: GPL-3.0-or-later
// The current local date and time, as a formatted text or as a day number.
#pragma once

#include "runtime/Clock.h"
#include "runtime/TEventPoint.h"

#include <QByteArray>

// Day numbers: the proleptic Gregorian calendar counted from 1 January of the year 1 as day 1, with the
// time of day as the fraction (1 January 2024, 00:00 is 738886.0).
constexpr qint64 JulianDayOfDayZero = 1721425;
double DayNumberOf(const LocalClock &local);

class THITime : public TDebug
{
  public:
    // `Format` with Y year, M month, W weekday (Sunday 0), D day, h hour, m minute, s second.
    void getFormatNow(TData &data, uint16_t index);
    // The current day number (real).
    void getNow(TData &data, uint16_t index);

    QByteArray Format;
};
