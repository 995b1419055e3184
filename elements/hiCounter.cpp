// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiCounter.h"

#include "runtime/Read.h"

bool CountUp(int32_t &value, int32_t step, int32_t min, int32_t max)
{
    value = int32_t(uint32_t(value) + uint32_t(step));
    if (value <= max) return false;
    value = min;
    return true;
}

bool CountDown(int32_t &value, int32_t step, int32_t min, int32_t max)
{
    value = int32_t(uint32_t(value) - uint32_t(step));
    if (value >= min) return false;
    value = max;
    return true;
}

void THICounter::doNext(TData &data, uint16_t)
{
    if (Direction == Down)
        CountDown(m_value, Step, Min, Max);
    else
        CountUp(m_value, Step, Min, Max);
    ContinueWithInteger(data, onCounted, m_value);
}

void THICounter::doReset(TData &, uint16_t)
{
    m_value = Direction == Down ? Max : Min;
}

void THICounter::doSetMin(TData &data, uint16_t)
{
    Min = ReadInteger(data, dtMin);
}

void THICounter::doSetMax(TData &data, uint16_t)
{
    Max = ReadInteger(data, dtMax);
}

void THICounter::doSetStep(TData &data, uint16_t)
{
    Step = ReadInteger(data, dtStep);
}

void THICounter::getCount(TData &data, uint16_t)
{
    SetInteger(data, m_value);
}
