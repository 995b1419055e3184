// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/scheduler/ScheduleRotation.h"

#include "runtime/Read.h"

#include <algorithm>
#include <cmath>

namespace {
// An entry is shown for 1 second at least (the link carries about seven radio texts a second) and for a
// day at most (the table is today's).
constexpr double ShortestMs = 1000.0, LongestMs = 86400.0 * 1000.0;

// Seconds as milliseconds, brought into the range above; nothing usable (0, empty, negative, not a
// number) gives the fallback, so a rotation never spins.
int32_t intervalOf(const QByteArray &seconds, int32_t fallback)
{
    const double ms = std::round(StrToReal(seconds.trimmed()) * 1000.0);
    if (!(ms > 0.0)) return fallback;
    return int32_t(std::clamp(ms, ShortestMs, LongestMs));
}
} // namespace

void TScheduleRotation::doSelectDay(TData &data, uint16_t)
{
    const QByteArray digit = ReadString(data, TEventPoint());
    const int weekday = digit.size() == 1 ? digit[0] - '0' : -1;
    if (weekday < 0 || weekday >= DayCount) return;
    // The pages start on Monday; the weekday digits on Sunday.
    m_page = (weekday + DayCount - 1) % DayCount;
    m_counter = 0;
}

void TScheduleRotation::doTick(TData &, uint16_t)
{
    if (++m_counter > m_maximum) m_counter = 0;
    if (m_page < 0) return;
    auto *rows = static_cast<TArrayAccessor *>(PullObject(dtRows[size_t(m_page)], KindArray));
    TData index = IntegerData(m_counter);
    TData row;
    if (rows && rows->readItem(index, row)) takeRow(ToString(row));
    const TData last = PullValue(dtLastRow[size_t(m_page)]);
    m_maximum = IsInteger(last) ? last.intValue : 0;
}

void TScheduleRotation::takeRow(const QByteArray &row)
{
    // The text is everything before the last ";" (a text may hold one of its own).
    const qsizetype separator = row.lastIndexOf(';');
    m_current = separator < 0 ? row : row.left(separator);
    FireString(onEntry, m_current);
    FireInteger(onInterval,
                intervalOf(separator < 0 ? QByteArray() : row.mid(separator + 1), FallbackInterval));
}

void TScheduleRotation::getCurrent(TData &data, uint16_t)
{
    SetString(data, m_current);
}
