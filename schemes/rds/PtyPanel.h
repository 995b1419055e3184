// SPDX-License-Identifier: GPL-3.0-or-later
// The programme type panel: the 32 PTY names (text resource STR1, code = position) and "Send PTY".
#pragma once

#include "schemes/rds/RdsPanel.h"

class PtyPanel : public TRdsPanel
{
    Q_GADGET
  public:
    // SetCode: selects the code and sends it.
    enum Input : uint16_t { SetCode = CommonInputCount, InputCount };
    Q_ENUM(Input)
    // CodeSelected: the code of every selection (user, load or SetCode).
    enum Event : uint16_t { CodeSelected = FirstOwnEvent, EventCount };
    Q_ENUM(Event)
    // Name: the selected PTY name; Code: its code.
    enum DataOutput : uint16_t { Name = 0, Code = 1, DataOutputCount = 2 };
    Q_ENUM(DataOutput)

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    PtyPanel(TMultiParent *element, QObject *parentControl);
};
