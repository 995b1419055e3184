// SPDX-License-Identifier: GPL-3.0-or-later
// "Save to EEPROM" and "Read from EEPROM" of the RDS settings page: the encoder stores its data in its
// memory (SM), or reloads it from there and transmits it (RM).
#pragma once

#include "schemes/RdsPanelScheme.h"
#include "schemes/RdsSettingsPage.h"

class ThiButtonRush;

class EncoderMemoryButtons : public TRdsPanelScheme
{
  public:
    enum Input : uint16_t { InputCount = 0 };
    // The SM or RM command; then 0 (static data sent).
    enum Event : uint16_t { Command = 0, StaticDataSent = 1, EventCount = 2 };
    enum DataInput : uint16_t { LineTerminator = 0, DataInputCount = 1 };

    // The buttons are made inside `parentControl`, the page's widget, at their places on the page.
    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    EncoderMemoryButtons(TMultiParent *element, QObject *parentControl);

    ThiButtonRush *button(QObject *parentControl, const RdsSettingsPage::Place &place, const char *caption);
    TEventPoint memoryCommand(const char *name);
};
