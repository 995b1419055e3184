// SPDX-License-Identifier: GPL-3.0-or-later
// The programme identification panel: the PI code typed as up to four hexadecimal digits, and "Send PI";
// a text that is no PI is not sent, and a note under the field says why.
#pragma once

#include "schemes/rds/RdsPanel.h"

class PiPanel : public TRdsPanel
{
  public:
    // SendText: the text typed into the field, then "Send PI" pressed.
    enum Input : uint16_t { SendText = CommonInputCount, InputCount };
    // TextChanged: the edit's text after every change.
    enum Event : uint16_t { TextChanged = FirstOwnEvent, EventCount };
    enum DataOutput : uint16_t { Text = 0, DataOutputCount = 1 };

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    PiPanel(TMultiParent *element, QObject *parentControl);
};
