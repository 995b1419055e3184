// SPDX-License-Identifier: GPL-3.0-or-later
// A counting loop: fires Iteration for each position from Start towards End.
#pragma once

#include "runtime/TEventPoint.h"

#include <cstdint>

class THIFor : public TDebug
{
  public:
    void doRun(TData &data, uint16_t index);
    void getPosition(TData &data, uint16_t index);

    int32_t Start = 0;
    int32_t End = 10;
    int32_t Step = 1;
    // 1: End itself is the last position; 0: the loop stops one step before it.
    uint8_t EndInclusive = 0;
    // 1: the event's own value may feed Start and End; 0: it is discarded.
    uint8_t KeepData = 0;
    // 1: a loop left through the stop flag ends on Broken instead of Done.
    uint8_t BreakMode = 0;

    TEventPoint onIteration;
    TEventPoint onDone;
    TEventPoint onBroken;
    TEventPoint dtStart;
    TEventPoint dtEnd;

  private:
    bool iterate(int64_t end);

    int32_t m_position = 0;
    bool m_stop = false;
};
