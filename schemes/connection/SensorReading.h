// SPDX-License-Identifier: GPL-3.0-or-later
// Checks one temperature report of the encoder before it is shown and converted: a report that is not a
// plain decimal number ("21.5", "-3", "+4") within -60 to 150 degrees Celsius ("1e400", "inf", "999",
// text, nothing) is taken as the sensor's error report "ERR", like "ERR" itself.
#pragma once

#include "runtime/TEventPoint.h"

#include <QByteArray>

class TSensorReading : public TDebug
{
  public:
    // Continues to Reading with the report when it is plausible, otherwise with "ERR".
    void doCheck(TData &data, uint16_t index);

    TEventPoint onReading;

    static constexpr double Lowest = -60.0;
    static constexpr double Highest = 150.0;
    static bool IsPlausible(const QByteArray &report);
};
