// SPDX-License-Identifier: GPL-3.0-or-later
// How long the last good temperature stays the temperature text (the one "%Temp%" puts on air) while the
// sensor reports none: for a passing fault it stays, but once no plausible report has come for HoldMs
// since the sensor began to fail, the text is what it is with no sensor at all (nothing). A good report
// makes it the text again at once.
#pragma once

#include "runtime/TEventPoint.h"

#include <QElapsedTimer>

class THeldTemperature : public TDebug
{
  public:
    // A plausible report was shown.
    void doReading(TData &data, uint16_t index);
    // The sensor reported none (or nothing plausible).
    void doNoSensor(TData &data, uint16_t index);
    // The text from Text, or nothing (KindNone) once it is too old while the sensor fails.
    void getText(TData &data, uint16_t index);

    TEventPoint dtText;
    // Five minutes: two hundred polls of 1.5 seconds.
    int64_t HoldMs = 5 * 60 * 1000;

  private:
    QElapsedTimer m_lastReading;
    bool m_failing = false;
};
