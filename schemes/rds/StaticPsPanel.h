// SPDX-License-Identifier: GPL-3.0-or-later
// The static programme service name (models that show one fixed name): up to 8 characters, "Send PS".
#pragma once

#include "schemes/rds/RdsPanel.h"

class StaticPsPanel : public TRdsPanel
{
    Q_GADGET
  public:
    // SendText: the name typed into the field, then "Send PS" pressed.
    enum Input : uint16_t { SendText = CommonInputCount, InputCount };
    Q_ENUM(Input)
    // After a send: the text behind "PS" (the name, cut to 8, followed by 8 spaces), then 0.
    enum Event : uint16_t { PsText = FirstOwnEvent, Sent, EventCount };
    Q_ENUM(Event)

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    StaticPsPanel(TMultiParent *element, QObject *parentControl);
};
