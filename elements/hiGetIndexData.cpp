// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiGetIndexData.h"

namespace {

// Pulls `point` into `data`; an unconnected point answers KindAbsent.
void relayPull(const TEventPoint &point, TData &data)
{
    if (point.connected())
        PullValue(point, data);
    else
        SetAbsent(data);
}

} // namespace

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
        relayPull(dtData[m_selected], data);
}
