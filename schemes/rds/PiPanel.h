// SPDX-License-Identifier: GPL-3.0-or-later
// The programme identification panel: the PI code typed as up to four hexadecimal digits, and "Send PI";
// a text that is no PI is not sent, and a note under the field says why.
#pragma once

#include "schemes/rds/RdsPanel.h"

class PiPanel : public TRdsPanel
{
    Q_GADGET
  public:
    // SendText: the text typed into the field, then "Send PI" pressed.
    enum Input : uint16_t { SendText = CommonInputCount, InputCount };
    Q_ENUM(Input)
    // TextChanged: the edit's text after every change.
    enum Event : uint16_t { TextChanged = FirstOwnEvent, EventCount };
    Q_ENUM(Event)
    enum DataOutput : uint16_t { Text = 0, DataOutputCount = 1 };
    Q_ENUM(DataOutput)

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    PiPanel(TMultiParent *element, QObject *parentControl);
};
