#include "elements/hiTime.h"

#include "runtime/Clock.h"

namespace {

constexpr double MsecsPerDay = 86400000.0;

// At least two digits.
QByteArray twoDigits(int value)
{
    const QByteArray digits = IntToStr(value);
    return value >= 0 && value < 10 ? "0" + digits : digits;
}

QByteArray fieldOf(char letter, const QDate &date, const QTime &time)
{
    switch (letter) {
    case 'Y':
        return twoDigits(date.year());
    case 'M':
        return twoDigits(date.month());
    case 'W':
        return twoDigits(date.dayOfWeek() % 7);
    case 'D':
        return twoDigits(date.day());
    case 'h':
        return twoDigits(time.hour());
    case 'm':
        return twoDigits(time.minute());
    case 's':
        return twoDigits(time.second());
    default:
        return QByteArray(1, letter);
    }
}

} // namespace

double DayNumberOf(const QDateTime &local)
{
    const double day = double(local.date().toJulianDay() - JulianDayOfDayZero);
    return day + local.time().msecsSinceStartOfDay() / MsecsPerDay;
}

// Every field is a number, so one pass gives what replacing the letters one kind after the other gives.
void THITime::getFormatNow(TData &data, uint16_t)
{
    const QDateTime now = CurrentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    QByteArray text;
    for (const char letter : Format)
        text += fieldOf(letter, date, time);
    SetString(data, text);
}

void THITime::getNow(TData &data, uint16_t)
{
    SetReal(data, DayNumberOf(CurrentDateTime()));
}
