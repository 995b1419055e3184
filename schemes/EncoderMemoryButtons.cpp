/*
 * Builds the two memory buttons on the page's widget. Each button's click goes to memoryCommand,
 * which formats the command name with the line end, fires it on Command and then reports 0 on
 * StaticDataSent. createSubSchemes runs after all points are wired.
 */
#include "schemes/EncoderMemoryButtons.h"

#include "controls/hiButtonRush.h"
#include "elements/hiFormatStr.h"

#include <QWidget>

EncoderMemoryButtons::EncoderMemoryButtons(TMultiParent *element, QObject *parentControl)
    : TRdsPanelScheme(element, InputCount, 0)
{
    auto *page = qobject_cast<QWidget *>(parentControl);
    // The positions and sizes come from the class's constants.
    auto *save = make<ThiButtonRush>(page, SaveLeft, ButtonTop, SaveWidth, ButtonHeight, "Save to EEPROM");
    auto *read = make<ThiButtonRush>(page, ReadLeft, ButtonTop, ReadWidth, ButtonHeight, "Read from EEPROM");
    read->setHint("Read and send data from EEPROM");
    save->onClick = memoryCommand("SM");
    read->onClick = memoryCommand("RM");
    createSubSchemes();
}

// The command with the model's line end, then the static-data report.
TEventPoint EncoderMemoryButtons::memoryCommand(const char *name)
{
    auto *command = make<THIFormatStr>(1);
    // "%1" is replaced by the line end read from the LineTerminator data input at click time,
    // giving for example "SM\r\n".
    command->Mask = QByteArray(name) + "%1";
    command->dtArg[0] = outside(LineTerminator);
    command->onFormatted = event(Command);
    // fanOut lists the command before the 0, in the order the existing comment above describes.
    return fanOut({Point<&THIFormatStr::doFormat>(command), constant(0, StaticDataSent)});
}

THIEditMulti *EncoderMemoryButtons::create(TMultiParent *element, QObject *parentControl)
{
    // The scheme object is reached through its interface element only; the caller keeps no pointer
    // to the scheme.
    return (new EncoderMemoryButtons(element, parentControl))->interfaceElement();
}
