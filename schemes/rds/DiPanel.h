// SPDX-License-Identifier: GPL-3.0-or-later
// The decoder identification panel: four flags; every change sends the DI value at once.
#pragma once

#include "schemes/rds/RdsPanel.h"

class DiPanel : public TRdsPanel
{
    Q_GADGET
  public:
    // SetValue: the DI value (0..15) set on the boxes and sent once.
    enum Input : uint16_t { SetValue = CommonInputCount, InputCount };
    Q_ENUM(Input)
    enum Event : uint16_t { EventCount = CommonEventCount };
    Q_ENUM(Event)
    // Value: the DI value the boxes show.
    enum DataOutput : uint16_t { Value = 0, DataOutputCount = 1 };
    Q_ENUM(DataOutput)

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    DiPanel(TMultiParent *element, QObject *parentControl);
};
