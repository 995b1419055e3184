// The program's one source of the current local date and time; tests can fix it to an instant.
#pragma once

#include <QDateTime>

QDateTime CurrentDateTime();
void SetClockOverride(const QDateTime &fixed);
void ClearClockOverride();
