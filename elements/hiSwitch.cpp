// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiSwitch.h"

#include "runtime/Read.h"

THISwitch::THISwitch()
{
    SetInteger(DataOn, 1);
    SetInteger(DataOff, 0);
    setInitialState(1);
}

void THISwitch::doSwitchOn(TData &data, uint16_t)
{
    if (!m_on) flip(data);
}

void THISwitch::doSwitchOff(TData &data, uint16_t)
{
    if (m_on) flip(data);
}

void THISwitch::getCurrent(TData &data, uint16_t)
{
    CopyValue(data, m_current);
}

void THISwitch::setInitialState(uint8_t setting)
{
    m_on = setting == 0;
    CopyValue(m_current, m_on ? DataOn : DataOff);
}

void THISwitch::flip(TData &data)
{
    m_on = !m_on;
    m_current = m_on ? ReadValue(data, dtDataOn, DataOn) : ReadValue(data, dtDataOff, DataOff);
    FireData(onSwitched, m_current);
    ContinueWithCopy(data, m_on ? onOn : onOff, m_current);
}
