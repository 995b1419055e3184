// SPDX-License-Identifier: GPL-3.0-or-later
// Relays a data request to its own data point.
#pragma once

#include "runtime/TEventPoint.h"

// Pulls `point` into `data`; an unconnected point answers KindAbsent.
void RelayPull(const TEventPoint &point, TData &data);

class THIGetData : public TDebug
{
  public:
    void getData(TData &data, uint16_t index);

    TEventPoint dtData;
};
