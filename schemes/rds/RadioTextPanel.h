// SPDX-License-Identifier: GPL-3.0-or-later
// The radio text panel of the RDS settings page: the text, padded to the model's radio text length, and
// "Send RT".
#pragma once

#include "schemes/rds/RdsPanel.h"

class RadioTextPanel : public TRdsPanel
{
    Q_GADGET
  public:
    // The device index: radio text length 64 (0), 32 (1) or 35 (2).
    // SendText: the text typed into the field, then "Send RT" pressed.
    enum Input : uint16_t { DeviceIndex = CommonInputCount, SendText, InputCount };
    Q_ENUM(Input)
    // After the RT command: 0 when the user sent it; the radio text as typed.
    enum Event : uint16_t { StaticDataSent = FirstOwnEvent, RadioTextSent, EventCount };
    Q_ENUM(Event)

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    RadioTextPanel(TMultiParent *element, QObject *parentControl);
};
