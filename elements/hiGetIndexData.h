// SPDX-License-Identifier: GPL-3.0-or-later
// Answers data requests from the one of its data points that was selected last.
#pragma once

#include "runtime/TEventPoint.h"

#include <vector>

class THIGetIndexData : public TDebug
{
  public:
    explicit THIGetIndexData(int count) : dtData(count) {}

    // Selects a data point by number; a number outside 0 to N-1 selects none.
    void doSelect(TData &data, uint16_t index);
    // KindNone while none is selected.
    void getData(TData &data, uint16_t index);

    int32_t selected() const { return m_selected; }

    TEventPoint onSelected;
    std::vector<TEventPoint> dtData;

  private:
    int32_t m_selected = -1;
};
