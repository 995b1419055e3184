// SPDX-License-Identifier: GPL-3.0-or-later
// The clock time of the RDS settings page: while "Transmit CT" is ticked and the link is open, a 1000 ms
// timer reads the clock (UTC and the local offset, as RDS defines the clock time) and sends the TI command
// whenever it differs from the last one sent (so once a minute, and when the local offset changes).
#pragma once

#include "schemes/rds/PagePlace.h"
#include "schemes/rds/RdsPanelScheme.h"

class ClockTimeSender : public TRdsPanelScheme
{
    Q_GADGET
  public:
    enum Input : uint16_t {
        Load = 0,
        Save = 1,
        // The link opened or closed: the timer is started or stopped again.
        LinkStateChanged = 2,
        // 0 text TI command, 1 binary.
        ClockTimeVariant = 3,
        // 0/1: sets the box, as a click does.
        SetTransmitCt = 4,
        InputCount = 5
    };
    Q_ENUM(Input)
    // The TI command; 3 when the box changed; every tick of the timer.
    enum Event : uint16_t { Command = 0, FlagChanged = 1, ClockTick = 2, EventCount = 3 };
    Q_ENUM(Event)
    enum DataInput : uint16_t { LinkConnected = 0, DataInputCount = 1 };
    Q_ENUM(DataInput)
    // The box state, 0 or 1.
    enum DataOutput : uint16_t { TransmitCt = 0, DataOutputCount = 1 };
    Q_ENUM(DataOutput)

    // The check box is made inside `parentControl`, the page's widget, at `Box` on the page.
    template <TPagePlace Box> static THIEditMulti *create(TMultiParent *element, QObject *parentControl)
    {
        return (new ClockTimeSender(element, parentControl, Box))->interfaceElement();
    }

  private:
    ClockTimeSender(TMultiParent *element, QObject *parentControl, const TPagePlace &box);
};
