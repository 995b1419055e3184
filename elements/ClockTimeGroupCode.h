// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the five data bytes of the encoder's clock-time group, as the text "b1,b2,b3,b4,b5".
#pragma once

#include "runtime/TEventPoint.h"

class ClockTimeGroupCode : public TDebug
{
  public:
    void doBuild(TData &data, uint16_t index);

    TEventPoint onPayload;
    TEventPoint dtYear;
    TEventPoint dtMonth;
    TEventPoint dtDay;
    TEventPoint dtHour;
    TEventPoint dtMinute;
    // Read but not used: the local time offset sent is always +0.
    TEventPoint dtOffset;

    // The day number of the group. The divisions are real, so it is the Modified Julian Day only for a
    // day the caller has already corrected by its month table; no correction is made here.
    static uint32_t DayCode(int32_t year, int32_t month, int32_t day);
};
