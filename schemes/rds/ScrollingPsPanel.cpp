// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/rds/ScrollingPsPanel.h"

#include "controls/hiButtonRush.h"
#include "controls/hiCheckBox.h"
#include "controls/hiEdit.h"
#include "elements/hiDoData.h"
#include "elements/hiINI.h"
#include "elements/hiMathParse.h"
#include "elements/hiMemory.h"
#include "runtime/hiEditMulti.h"
#include "schemes/rds/ScrollingPsText.h"

ScrollingPsPanel::ScrollingPsPanel(TMultiParent *element, QObject *parentControl)
    : TPsPanelScheme(element, parentControl, "ScrollingPsPanel", InputCount)
{
    auto *edit = make<THIEdit>(m_area, 10, 10, 305, 21);
    edit->setName("Scrolling text");
    edit->setMaxLength(56);
    auto *rollingBox = make<THICheckBox>(m_area, 10, 40, 120, 17, "Rolling mode");
    buildInterval("SPS change int");

    // The text kept here is the one saved, whole; the command carries as much of it as the model takes.
    auto *text = make<TScrollingPsText>();
    edit->onChange = Point<&TScrollingPsText::doText>(text);
    auto *rollingState = make<THIMemory>();
    rollingState->setInitial(IntegerData(0));
    rollingBox->onCheck =
        fanOut({Point<&THIMemory::doSetValue>(rollingState), Point<&TScrollingPsText::doRollingMode>(text)});
    reportChanges({&edit->onChange, &rollingBox->onCheck});

    // The stored text reaches the command through the edit only, which makes it one line (a CR, LF or
    // other control character is a space): the text kept, sent and saved is the one the edit shows.
    THIini *textKey = settingsKey("Scrolling PS", THIini::TextValues);
    textKey->onKeyRead = Point<&TWin::doText>(edit);
    textKey->dtValue = Point<&TScrollingPsText::getText>(text);
    // A stored rolling mode chooses the command's form; a stored 1 also ticks the box.
    THIini *rollingKey = flagKey(
        "Rolling mode", fanOut({Point<&TScrollingPsText::doRollingMode>(text), tickOnStoredOne(rollingBox)}));
    rollingKey->dtValue = Point<&THIMemory::getCurrent>(rollingState);

    auto *command = make<THIDoData>();
    command->dtData = Point<&TScrollingPsText::getCommand>(text);
    command->onEmitted = fanOut({event(Command), psTextReport()});
    m_send->onClick = fanOut({withValue(0, event(StaticDataSent)), Point<&THIDoData::doEmit>(command),
                              oneShot(300, dsCommand(1)), reportInterval(), withValue(0, event(PsKind)),
                              withValue(1, event(DsMode))});

    auto *limit = make<THIMathParse>(1);
    limit->setMathStr("56-32*(%1=1)");
    limit->onResult = fanOut({Point<&THIEdit::doMaxLength>(edit), Point<&TScrollingPsText::doLimit>(text)});
    setLoadAndSave(
        {Point<&THIini::doReadKey>(textKey), m_loadInterval, Point<&THIini::doReadKey>(rollingKey)},
        {Point<&THIini::doWriteKey>(textKey), m_saveInterval, Point<&THIini::doWriteKey>(rollingKey)});
    iface()->inputs[ShortScrollingText] = Point<&THIMathParse::doCalc>(limit);
    iface()->inputs[SendText] = fanOut({Point<&TWin::doText>(edit), m_send->onClick});
    createSubSchemes();
}

THIEditMulti *ScrollingPsPanel::create(TMultiParent *element, QObject *parentControl)
{
    return (new ScrollingPsPanel(element, parentControl))->interfaceElement();
}
