// SPDX-License-Identifier: GPL-3.0-or-later
// The TP, TA and music/speech flags: every change of a box, and every set or toggle from outside, sends
// the box's command at once.
#pragma once

#include "schemes/rds/RdsPanel.h"

class TrafficFlagsPanel : public TRdsPanel
{
    Q_GADGET
  public:
    // Set*: 0/1, sets the box (and sends, also when the state stays); Toggle*: inverts it.
    enum Input : uint16_t { SetTp = CommonInputCount, SetTa, SetMs, ToggleTp, ToggleTa, InputCount };
    Q_ENUM(Input)
    // FlagChanged: 0 TP, 1 TA, 2 M/S changed (2 also once after every load, so that the displays show the
    // loaded state); TpState, TaState: the box state.
    enum Event : uint16_t { FlagChanged = FirstOwnEvent, TpState, TaState, EventCount };
    Q_ENUM(Event)
    enum DataOutput : uint16_t { Tp = 0, Ta = 1, Ms = 2, DataOutputCount = 3 };
    Q_ENUM(DataOutput)

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    TrafficFlagsPanel(TMultiParent *element, QObject *parentControl);
};
