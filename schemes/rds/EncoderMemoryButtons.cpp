// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/rds/EncoderMemoryButtons.h"

#include "controls/hiButtonRush.h"
#include "elements/hiFormatStr.h"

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

// The command with the model's line end, then the static-data report.
TEventPoint EncoderMemoryButtons::memoryCommand(const char *name)
{
    auto *command = make<THIFormatStr>(1);
    command->Mask = QByteArray(name) + "%1";
    command->dtArg[0] = outside(LineTerminator);
    command->onFormatted = event(Command);
    return fanOut({Point<&THIFormatStr::doFormat>(command), withValue(0, event(StaticDataSent))});
}
