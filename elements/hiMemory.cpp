// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiMemory.h"

#include "runtime/Read.h"

void THIMemory::doSetValue(TData &data, uint16_t)
{
    m_current = ReadValue(data, dtValue);
    ContinueWithCopy(data, onChanged, m_current);
}

void THIMemory::doClear(TData &data, uint16_t)
{
    m_current = m_initial;
    ContinueWithCopy(data, onChanged, m_current);
}

void THIMemory::getCurrent(TData &data, uint16_t)
{
    CopyValue(data, m_current);
}

void THIMemory::setInitial(const TData &value)
{
    CopyValue(m_initial, value);
    m_current = m_initial;
}
