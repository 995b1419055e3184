#include "elements/hiDateConvertor.h"

#include "elements/hiTime.h"
#include "platform/Codepage.h"
#include "runtime/Read.h"

#include <cmath>

namespace {

// The largest day number that is converted; the same bound below zero keeps the day in range.
constexpr double MaxDayNumber = 202751589.0;
constexpr qint64 MsecsPerDay = 86400000;

// The date pictures are filled first and the time pictures in the text that gives.
QByteArray formatted(const QByteArray &format, double dayNumber)
{
    qint64 day = qint64(std::floor(dayNumber));
    qint64 msecs = std::llround((dayNumber - double(day)) * double(MsecsPerDay));
    if (msecs >= MsecsPerDay) {
        ++day;
        msecs -= MsecsPerDay;
    }
    const QDate date = QDate::fromJulianDay(day + JulianDayOfDayZero);
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(msecs));
    return ToCp1251(time.toString(date.toString(FromCp1251(format))));
}

} // namespace

void THIDateConvertor::doConvert(TData &data, uint16_t)
{
    m_last = ReadReal(data, dtDate, 0.0);
    if (!(m_last <= MaxDayNumber && m_last >= -MaxDayNumber)) return;
    SetString(m_result, formatted(Format, m_last));
    ContinueWithCopy(data, onConverted, m_result);
}
