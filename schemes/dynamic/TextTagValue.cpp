// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/dynamic/TextTagValue.h"

#include "runtime/Read.h"

void TTextTagValue::doKeep(TData &data, uint16_t)
{
    m_value = ReadValue(data, TEventPoint());
    m_kept = true;
}

void TTextTagValue::doFlush(TData &data, uint16_t)
{
    if (!m_kept) return;
    m_kept = false;
    ContinueWithCopy(data, onValue, m_value);
}
