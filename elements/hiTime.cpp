// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiTime.h"

#include "runtime/Clock.h"

namespace {

constexpr double MsecsPerDay = 86400000.0;

// At least two digits, appended to `text`.
void appendTwoDigits(QByteArray &text, int value)
{
    if (value >= 0 && value < 100) {
        text.append(char('0' + value / 10));
        text.append(char('0' + value % 10));
    } else {
        text.append(IntToStr(value));
    }
}

void appendField(QByteArray &text, char letter, const QDate &date, const QTime &time)
{
    switch (letter) {
    case 'Y':
        return appendTwoDigits(text, date.year());
    case 'M':
        return appendTwoDigits(text, date.month());
    case 'W':
        return appendTwoDigits(text, date.dayOfWeek() % 7);
    case 'D':
        return appendTwoDigits(text, date.day());
    case 'h':
        return appendTwoDigits(text, time.hour());
    case 'm':
        return appendTwoDigits(text, time.minute());
    case 's':
        return appendTwoDigits(text, time.second());
    default:
        text.append(letter);
    }
}

} // namespace

double DayNumberOf(const LocalClock &local)
{
    const double day = double(local.date.toJulianDay() - JulianDayOfDayZero);
    return day + local.time.msecsSinceStartOfDay() / MsecsPerDay;
}

// Every field is a number, so one pass gives what replacing the letters one kind after the other gives.
void THITime::getFormatNow(TData &data, uint16_t)
{
    const LocalClock now = CurrentLocalClock();
    QByteArray text;
    text.reserve(2 * Format.size() + 2);
    for (const char letter : Format)
        appendField(text, letter, now.date, now.time);
    SetString(data, text);
}

void THITime::getNow(TData &data, uint16_t)
{
    SetReal(data, DayNumberOf(CurrentLocalClock()));
}
