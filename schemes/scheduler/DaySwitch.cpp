// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/scheduler/DaySwitch.h"

void TDaySwitch::doShowDay(TData &, uint16_t index)
{
    if (index >= DayCount) return;
    FireNone(onPage[index]);
    for (size_t day = 0; day < DayCount; ++day)
        FireNone(day == index ? onMark[day] : onUnmark[day]);
}
