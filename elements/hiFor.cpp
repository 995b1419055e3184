// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiFor.h"

#include "runtime/Read.h"

void THIFor::doRun(TData &data, uint16_t)
{
    if (!KeepData) SetNone(data);
    m_stop = false;
    m_position = ReadInteger(data, dtStart, Start);
    int64_t end = ReadInteger(data, dtEnd, End);
    if (!EndInclusive && Step != 0) end += Step > 0 ? -1 : 1;
    const bool broken = Step != 0 && iterate(end);
    if (broken && BreakMode)
        ContinueWithNone(data, onBroken);
    else
        ContinueWithInteger(data, onDone, m_position);
}

// Returns true when the loop was left through the stop flag. The position is kept 64-bit wide while
// looping so that a loop ending near the integer limits cannot wrap around and run for ever.
bool THIFor::iterate(int64_t end)
{
    int64_t position = m_position;
    while (Step > 0 ? position <= end : position >= end) {
        FireInteger(onIteration, m_position);
        if (m_stop) return true;
        position += Step;
        m_position = int32_t(position);
    }
    return false;
}

void THIFor::getPosition(TData &data, uint16_t)
{
    SetInteger(data, m_position);
}
