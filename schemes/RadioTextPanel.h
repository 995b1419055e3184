// The radio text panel of the RDS settings page: the text, padded to the model's radio text length, and
// "Send RT".
#pragma once

#include "schemes/RdsPanelScheme.h"

class RadioTextPanel : public TRdsPanelScheme
{
  public:
    enum Input : uint16_t {
        BringToFront = 0,
        Load = 1,
        Save = 2,
        // The device index: radio text length 64 (0), 32 (1) or 35 (2).
        DeviceIndex = 3,
        InputCount = 4
    };
    // The RT command; 0 when the user sent it; the radio text as typed.
    enum Event : uint16_t { Command = 0, StaticDataSent = 1, RadioTextSent = 2, EventCount = 3 };
    enum DataInput : uint16_t { LineTerminator = 0, DataInputCount = 1 };

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    RadioTextPanel(TMultiParent *element, QObject *parentControl);
};
