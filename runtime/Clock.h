// The program's one source of the current local date and time; tests can fix it to an instant.
#pragma once

#include <QDateTime>

// The local calendar date and time of day of one instant.
struct LocalClock
{
    QDate date;
    QTime time;
};

LocalClock CurrentLocalClock();
void SetClockOverride(const QDateTime &fixed);
void ClearClockOverride();
