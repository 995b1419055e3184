// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiGetData.h"

void RelayPull(const TEventPoint &point, TData &data)
{
    if (point.connected())
        PullValue(point, data);
    else
        SetAbsent(data);
}

void THIGetData::getData(TData &data, uint16_t)
{
    RelayPull(dtData, data);
}
