// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiDateConvertor.h"

#include "elements/hiTime.h"
#include "runtime/Read.h"
#include "shared/Codepage.h"

#include <cmath>

namespace {

// The largest day number that is converted; the same bound below zero keeps the day in range.
constexpr double MaxDayNumber = 202751589.0;
constexpr qint64 MsecsPerDay = 86400000;

// Stands in the time pass for one piece of finished text; no Windows-1251 text holds this character.
constexpr QChar Placeholder(0xE000);

bool isDatePicture(QChar c)
{
    return c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y');
}

// A quoted piece starting at `i` (on its quote), read up to its closing quote: "''" is one quote.
QString quotedText(const QString &format, qsizetype &i)
{
    QString text;
    if (++i < format.size() && format[i] == QLatin1Char('\'')) {
        ++i;
        return QStringLiteral("'");
    }
    for (; i < format.size(); ++i) {
        if (format[i] != QLatin1Char('\'')) {
            text += format[i];
        } else if (i + 1 < format.size() && format[i + 1] == QLatin1Char('\'')) {
            text += format[i++];
        } else {
            ++i;
            break;
        }
    }
    return text;
}

// The date pass: every date picture and quoted piece becomes finished text, kept aside in `pieces`
// behind a placeholder, so that the time pass cannot read its letters ("Saturday" has an "a").
QString datePass(const QString &format, const QDate &date, QStringList &pieces)
{
    QString out;
    for (qsizetype i = 0; i < format.size();) {
        if (format[i] == QLatin1Char('\'')) {
            pieces.append(quotedText(format, i));
        } else if (isDatePicture(format[i])) {
            qsizetype end = i;
            while (end < format.size() && format[end] == format[i])
                ++end;
            pieces.append(date.toString(format.mid(i, end - i)));
            i = end;
        } else {
            out += format[i++];
            continue;
        }
        out += Placeholder;
    }
    return out;
}

// A day number as whole days and milliseconds into the day, rounded to the millisecond.
struct DayTime
{
    qint64 day = 0;
    qint64 msecs = 0;
};

DayTime split(double dayNumber)
{
    DayTime at{qint64(std::floor(dayNumber)), 0};
    at.msecs = std::llround((dayNumber - double(at.day)) * double(MsecsPerDay));
    if (at.msecs >= MsecsPerDay) {
        ++at.day;
        at.msecs -= MsecsPerDay;
    }
    return at;
}

// The span of time within which the text of `format` cannot change, in milliseconds: a format without
// seconds shows the same text all through a minute (a time zone or milliseconds picture: 1 ms).
qint64 spanOf(const QByteArray &format)
{
    for (const char c : format) {
        if (c == 'z' || c == 't' || c == 'Z') return 1;
    }
    return format.contains('s') ? 1000 : 60000;
}

// The date pictures are filled first and the time pictures in what is left.
QByteArray formatted(const QByteArray &format, const DayTime &at)
{
    const QDate date = QDate::fromJulianDay(at.day + JulianDayOfDayZero);
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(at.msecs));
    QStringList pieces;
    const QString timed = time.toString(datePass(FromCp1251(format), date, pieces));
    QString out;
    qsizetype next = 0;
    for (const QChar c : timed)
        out += c == Placeholder && next < pieces.size() ? pieces[next++] : QString(c);
    return ToCp1251(out);
}

} // namespace

void THIDateConvertor::doConvert(TData &data, uint16_t)
{
    m_last = ReadReal(data, dtDate, 0.0);
    if (!(m_last <= MaxDayNumber && m_last >= -MaxDayNumber)) return;
    const DayTime at = split(m_last);
    const qint64 span = spanOf(Format);
    const qint64 madeSpan = at.day * (MsecsPerDay / span) + at.msecs / span;
    if (!m_made || madeSpan != m_madeSpan || Format != m_madeFormat) {
        SetString(m_result, formatted(Format, at));
        m_made = true;
        m_madeSpan = madeSpan;
        m_madeFormat = Format;
    }
    ContinueWithCopy(data, onConverted, m_result);
}
