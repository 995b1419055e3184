// SPDX-License-Identifier: GPL-3.0-or-later
// The decoder identification panel: four flags; every change sends the DI value at once.
#pragma once

#include "schemes/rds/RdsPanel.h"

class DiPanel : public TRdsPanel
{
  public:
    enum Input : uint16_t { InputCount = CommonInputCount };
    enum Event : uint16_t { EventCount = CommonEventCount };

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    DiPanel(TMultiParent *element, QObject *parentControl);
};
