// SPDX-License-Identifier: GPL-3.0-or-later
// The program's one source of the current date and time (local, or UTC with the local offset); tests can
// fix it to an instant.
#pragma once

#include <QDateTime>

// The local calendar date and time of day of one instant.
struct LocalClock
{
    QDate date;
    QTime time;
};

// The UTC date and time of one instant, and the local zone's offset from UTC at that instant.
struct UtcClock
{
    QDate date;
    QTime time;
    int offsetSeconds = 0;
};

LocalClock CurrentLocalClock();
UtcClock CurrentUtcClock();
void SetClockOverride(const QDateTime &fixed);
void ClearClockOverride();
