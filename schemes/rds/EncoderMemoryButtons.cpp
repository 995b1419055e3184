// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/rds/EncoderMemoryButtons.h"

#include "controls/hiButtonRush.h"

#include <QWidget>

EncoderMemoryButtons::EncoderMemoryButtons(TMultiParent *element, QObject *parentControl,
                                           const TPagePlace &savePlace, const TPagePlace &readPlace)
    : TRdsPanelScheme(element, InputCount, 0)
{
    auto *save = button(parentControl, savePlace, "Save to EEPROM");
    auto *read = button(parentControl, readPlace, "Read from EEPROM");
    read->setHint("Read and send data from EEPROM");
    save->onClick = memoryCommand("SM");
    read->onClick = memoryCommand("RM");
    createSubSchemes();
}

ThiButtonRush *EncoderMemoryButtons::button(QObject *parentControl, const TPagePlace &place,
                                            const char *caption)
{
    return make<ThiButtonRush>(qobject_cast<QWidget *>(parentControl), place.left, place.top, place.width,
                               place.height, caption);
}

// The command, then the static-data report.
TEventPoint EncoderMemoryButtons::memoryCommand(const char *name)
{
    return fanOut({withValue(StringData(name), event(Line)), withValue(0, event(StaticDataSent))});
}
