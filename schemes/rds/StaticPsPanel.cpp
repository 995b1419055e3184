// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/rds/StaticPsPanel.h"

#include "controls/hiButtonRush.h"
#include "controls/hiEdit.h"
#include "controls/hiLabel.h"
#include "elements/hiCopy.h"
#include "elements/hiDoData.h"
#include "elements/hiINI.h"
#include "elements/hiStrCat.h"
#include "runtime/hiEditMulti.h"
#include "schemes/common/PaddedText.h"

#include <QWidget>

namespace {
constexpr const char *EightSpaces = "        ";
} // namespace

StaticPsPanel::StaticPsPanel(TMultiParent *element, QObject *parentControl)
    : TRdsPanel(element, parentControl, "StaticPsPanel", InputCount, 0)
{
    // Shown only for the models that take a static name, once the model says so.
    area()->hide();
    make<THILabel>(area(), 10, 10, 250, 16, "Program Service (8 characters):");
    auto *edit = make<THIEdit>(area(), 10, 32, 110, 21);
    edit->setName("PS edit");
    edit->setMaxLength(8);
    auto *send = make<ThiButtonRush>(area(), 130, 30, 85, 26, "Send PS");
    send->setName("Send static PS");

    // "PS", the name padded with spaces to exactly 8 characters, and LF whatever the model. A longer name
    // (stored so) is kept whole and sent cut to 8.
    auto *take = make<THIDoData>();
    take->dtData = Point<&TWin::getText>(edit);
    auto *cut = make<TPaddedText>();
    cut->Pad = false;
    auto *padded = make<THIStrCat>();
    padded->Str2 = EightSpaces;
    auto *eight = make<THICopy>();
    eight->Position = 1;
    eight->Count = 8;
    auto *name = make<THIStrCat>();
    name->Str1 = "PS";
    auto *line = make<THIStrCat>();
    line->Str2 = "\n";
    take->onEmitted = Point<&TPaddedText::doText>(cut);
    cut->onText = Point<&THIStrCat::doConcat>(padded);
    padded->onConcatenated =
        fanOut({Point<&THICopy::doCopy>(eight), event(PsText), withValue(0, event(Sent))});
    eight->onCopied = Point<&THIStrCat::doConcat>(name);
    name->onConcatenated = Point<&THIStrCat::doConcat>(line);
    line->onConcatenated = commandOutput();
    send->onClick = Point<&THIDoData::doEmit>(take);
    iface()->inputs[SendText] = fanOut({Point<&TWin::doText>(edit), send->onClick});

    reportChanges({&edit->onChange});
    singleKey("PS", THIini::TextValues, Point<&TWin::doText>(edit), Point<&TWin::getText>(edit));
}

THIEditMulti *StaticPsPanel::create(TMultiParent *element, QObject *parentControl)
{
    return (new StaticPsPanel(element, parentControl))->interfaceElement();
}
