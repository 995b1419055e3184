// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiGetIndexData.h"

#include "runtime/Read.h"

void THIGetIndexData::doSelect(TData &data, uint16_t)
{
    const int32_t position = ToInteger(data);
    m_selected = position >= 0 && position < int32_t(dtData.size()) ? position : -1;
    ContinueWithInteger(data, onSelected, position);
}

void THIGetIndexData::getData(TData &data, uint16_t)
{
    if (m_selected < 0)
        SetNone(data);
    else
        PullOrAbsent(dtData[m_selected], data);
}
