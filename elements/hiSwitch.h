// SPDX-License-Identifier: GPL-3.0-or-later
// A two-state switch: reports each change of state with the value of the new state.
#pragma once

#include "runtime/TEventPoint.h"

class THISwitch : public TDebug
{
  public:
    THISwitch();

    void doSwitchOn(TData &data, uint16_t index);
    void doSwitchOff(TData &data, uint16_t index);
    void getCurrent(TData &data, uint16_t index);

    // 1 = start Off with DataOff as the current value, 0 = start On with DataOn. Set the data first.
    void setInitialState(uint8_t setting);
    bool isOn() const { return m_on; }

    TData DataOn;
    TData DataOff;

    TEventPoint onSwitched;
    TEventPoint onOn;
    TEventPoint onOff;
    TEventPoint dtDataOn;
    TEventPoint dtDataOff;

  private:
    void flip(TData &data);

    bool m_on = false;
    TData m_current;
};
