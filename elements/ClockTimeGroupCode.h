// Builds the five data bytes of the encoder's clock-time group, as the text "b1,b2,b3,b4,b5": the day
// number, the hour and minute (UTC, as the group defines them) and the local time offset.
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
    // The local time offset in half hours, signed (0 when not connected): sent as the group's sense bit
    // (set for a zone west of UTC) and five bits of its size (at most 31).
    TEventPoint dtOffset;

    // The day number of the group. The divisions are real, so it is the Modified Julian Day only for a
    // day the caller has already corrected by its month table; no correction is made here.
    static uint32_t DayCode(int32_t year, int32_t month, int32_t day);
};
