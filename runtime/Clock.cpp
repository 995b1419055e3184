// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/Clock.h"

#include <limits>
#include <optional>

namespace {
std::optional<QDateTime> g_override;

// The clock is read many times a second (every tag, every weekday test), while the local date and time
// only need the time zone once a second: the fields of the current second are kept, and the milliseconds
// added to them. A zone's offset is whole seconds, so the milliseconds are the same in any zone.
constexpr qint64 MsecsPerSecond = 1000;
qint64 g_second = std::numeric_limits<qint64>::min();
LocalClock g_atSecond;
} // namespace

LocalClock CurrentLocalClock()
{
    if (g_override) {
        const QDateTime local = g_override->toLocalTime();
        return {local.date(), local.time()};
    }
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    qint64 msecs = now % MsecsPerSecond;
    if (msecs < 0) msecs += MsecsPerSecond;
    if (now - msecs != g_second) {
        g_second = now - msecs;
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(g_second);
        g_atSecond = {local.date(), local.time()};
    }
    return {g_atSecond.date, g_atSecond.time.addMSecs(int(msecs))};
}

UtcClock CurrentUtcClock()
{
    const QDateTime local = g_override ? g_override->toLocalTime() : QDateTime::currentDateTime();
    const QDateTime utc = local.toUTC();
    return {utc.date(), utc.time(), local.offsetFromUtc()};
}

void SetClockOverride(const QDateTime &fixed)
{
    g_override = fixed;
}

void ClearClockOverride()
{
    g_override.reset();
}
