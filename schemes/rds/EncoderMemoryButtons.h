// SPDX-License-Identifier: GPL-3.0-or-later
// "Save to EEPROM" and "Read from EEPROM" of the RDS settings page: the encoder stores its data in its
// memory (SM), or reloads it from there and transmits it (RM).
#pragma once

#include "schemes/rds/PagePlace.h"
#include "schemes/rds/RdsPanelScheme.h"

class ThiButtonRush;

class EncoderMemoryButtons : public TRdsPanelScheme
{
    Q_GADGET
  public:
    enum Input : uint16_t { InputCount = 0 };
    Q_ENUM(Input)
    // The SM or RM command, without its line end; then 0 (static data sent).
    enum Event : uint16_t { Line = 0, StaticDataSent = 1, EventCount = 2 };
    Q_ENUM(Event)

    // The buttons are made inside `parentControl`, the page's widget, at `Save` and `Read` on the page.
    template <TPagePlace Save, TPagePlace Read>
    static THIEditMulti *create(TMultiParent *element, QObject *parentControl)
    {
        return (new EncoderMemoryButtons(element, parentControl, Save, Read))->interfaceElement();
    }

  private:
    EncoderMemoryButtons(TMultiParent *element, QObject *parentControl, const TPagePlace &savePlace,
                         const TPagePlace &readPlace);

    ThiButtonRush *button(QObject *parentControl, const TPagePlace &place, const char *caption);
    TEventPoint memoryCommand(const char *name);
};
