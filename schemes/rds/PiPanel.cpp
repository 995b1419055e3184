// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/rds/PiPanel.h"

#include "controls/hiButtonRush.h"
#include "controls/hiEdit.h"
#include "controls/hiLabel.h"
#include "elements/hiINI.h"
#include "runtime/hiEditMulti.h"
#include "schemes/rds/PiCode.h"

namespace {
// Red, as a colour reference (blue, green, red from the high byte down).
constexpr int32_t NoteColour = 0x0000FF;
constexpr const char *InitialPi = "7C6F";
} // namespace

PiPanel::PiPanel(TMultiParent *element, QObject *parentControl)
    : TRdsPanel(element, parentControl, "PiPanel", InputCount, DataOutputCount)
{
    make<THILabel>(area(), 10, 10, 250, 16, "Program Identification (hex):");
    auto *edit = make<THIEdit>(area(), 10, 32, 80, 21, InitialPi);
    edit->setName("PI edit");
    edit->setMaxLength(4);
    auto *send = make<ThiButtonRush>(area(), 100, 30, 85, 26, "Send PI");
    // Under the field: why the text is not sent, for as long as it is no PI.
    auto *note = make<THILabel>(area(), 10, 60, 305, 16);
    note->setName("PI note");
    note->setTextColor(NoteColour);

    auto *code = make<TPiCode>();
    TData initial = StringData(InitialPi);
    code->doText(initial, 0);
    code->onCommand = lineOutput();
    code->onNote = Point<&TWin::doText>(note);
    edit->onChange = fanOut({Point<&TPiCode::doText>(code), event(TextChanged)});
    reportChanges({&edit->onChange});
    send->onClick = Point<&TPiCode::doSend>(code);
    iface()->inputs[SendText] = fanOut({Point<&TWin::doText>(edit), send->onClick});

    singleKey("PI", THIini::TextValues, Point<&TWin::doText>(edit), Point<&TWin::getText>(edit));
    iface()->dataPoints[Text] = Point<&TWin::getText>(edit);
}

THIEditMulti *PiPanel::create(TMultiParent *element, QObject *parentControl)
{
    return (new PiPanel(element, parentControl))->interfaceElement();
}
