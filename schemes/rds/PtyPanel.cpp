// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/rds/PtyPanel.h"

#include "controls/hiButtonRush.h"
#include "controls/hiComboBox.h"
#include "controls/hiLabel.h"
#include "elements/hiFormatStr.h"
#include "elements/hiINI.h"
#include "elements/hiMemory.h"
#include "runtime/TextResource.h"
#include "runtime/hiEditMulti.h"

PtyPanel::PtyPanel(TMultiParent *element, QObject *parentControl)
    : TRdsPanel(element, parentControl, "PtyPanel", InputCount, DataOutputCount)
{
    make<THILabel>(area(), 10, 10, 250, 16, "Program Type:");
    auto *list = make<THIComboBox>(area(), 10, 32, 150, 21);
    list->setName("PTY list");
    list->setItems(LoadTextResource("STR1"));
    auto *send = make<ThiButtonRush>(area(), 170, 30, 85, 26, "Send PTY");

    // The code to send and the code to save, both kept at every selection.
    auto *toSend = make<THIMemory>();
    auto *toSave = make<THIMemory>();
    for (THIMemory *code : {toSend, toSave})
        code->setInitial(IntegerData(0));
    list->onChange = fanOut(
        {Point<&THIMemory::doSetValue>(toSend), Point<&THIMemory::doSetValue>(toSave), event(CodeSelected)});
    reportChanges({&list->onChange});
    TData first = IntegerData(0);
    list->doSelectIndex(first, 0);

    auto *command = make<THIFormatStr>(1);
    command->Mask = "PT%1";
    command->dtArg[0] = Point<&THIMemory::getCurrent>(toSend);
    command->onFormatted = lineOutput();
    const TEventPoint sendCode = Point<&THIFormatStr::doFormat>(command);
    send->onClick = sendCode;
    // A code outside the list selects nothing: the code selected before goes out.
    iface()->inputs[SetCode] = fanOut({Point<&THIComboBox::doSelectIndex>(list), sendCode});

    singleKey("PTY", THIini::IntegerValues, Point<&THIComboBox::doSelectIndex>(list),
              Point<&THIMemory::getCurrent>(toSave));
    iface()->dataPoints[Name] = Point<&TWin::getText>(list);
    iface()->dataPoints[Code] = Point<&THIMemory::getCurrent>(toSave);
}

THIEditMulti *PtyPanel::create(TMultiParent *element, QObject *parentControl)
{
    return (new PtyPanel(element, parentControl))->interfaceElement();
}
