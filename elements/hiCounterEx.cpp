// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiCounterEx.h"

#include "elements/hiCounter.h"

THICounterEx::THICounterEx()
{
    setDirection(Up);
}

void THICounterEx::setDirection(uint8_t direction)
{
    m_direction = direction;
    m_forward = direction == Down ? &THICounterEx::stepDown : &THICounterEx::stepUp;
}

void THICounterEx::doNext(TData &data, uint16_t)
{
    (this->*m_forward)();
    ContinueWithInteger(data, onCounted, m_value);
}

void THICounterEx::doReset(TData &, uint16_t)
{
    m_value = m_direction == Down ? Max : Min;
}

void THICounterEx::doSetMax(TData &data, uint16_t)
{
    Max = ToInteger(data);
}

void THICounterEx::stepUp()
{
    if (CountUp(m_value, Step, Min, Max)) FireNone(onPassedMax);
}

void THICounterEx::stepDown()
{
    if (CountDown(m_value, Step, Min, Max)) FireNone(onPassedMin);
}
