// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/scheduler/DaySwitch.h"

#include "runtime/Read.h"

void TDaySwitch::doShowDay(TData &, uint16_t index)
{
    if (index >= DayCount) return;
    m_current = index;
    if (ToInteger(PullValue(dtShown)) == 1) FireNone(onPage[index]);
    for (size_t day = 0; day < DayCount; ++day)
        FireNone(day == index ? onMark[day] : onUnmark[day]);
}

void TDaySwitch::doShowCurrent(TData &, uint16_t)
{
    if (m_current >= 0) FireNone(onPage[size_t(m_current)]);
}
