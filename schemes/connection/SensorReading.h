// SPDX-License-Identifier: GPL-3.0-or-later
// Checks one temperature report of the encoder before it is shown and converted: a report that is not a
// plain decimal number ("21.5", "-3", "+4") within -60 to 150 degrees Celsius ("1e400", "inf", "999",
// text, nothing) is taken as the sensor's error report "ERR", like "ERR" itself. A plausible one goes on
// written as a number ("0150" as "150", "-0" as "0", "+4" as "4", ".50" as "0.5").
#pragma once

#include "runtime/TEventPoint.h"

#include <QByteArray>

class TSensorReading : public TDebug
{
  public:
    // Continues to Reading with the report written as a number when it is plausible, otherwise with "ERR".
    void doCheck(TData &data, uint16_t index);

    TEventPoint onReading;

    static constexpr double Lowest = -60.0;
    static constexpr double Highest = 150.0;
    static bool IsPlausible(const QByteArray &report);
    // A plausible report written as a number: no sign but a minus, no leading or trailing zeros, no
    // negative zero.
    static QByteArray AsNumber(const QByteArray &report);
};
