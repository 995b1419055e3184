#include "schemes/PiPanel.h"

#include "controls/hiButtonRush.h"
#include "controls/hiEdit.h"
#include "controls/hiLabel.h"
#include "elements/hiConvertor.h"
#include "elements/hiCopy.h"
#include "elements/hiFormatStr.h"
#include "elements/hiHub.h"
#include "elements/hiINI.h"
#include "elements/hiMemory.h"
#include "elements/hiStrCat.h"
#include "runtime/hiEditMulti.h"

namespace {
// The byte made of two of the four digits, from `position` (1-based), kept in `kept`.
TEventPoint byteOf(THICopy *copy, THIConvertor *hex, THIMemory *kept, int position)
{
    copy->Position = position;
    copy->Count = 2;
    copy->onCopied = Point<&THIConvertor::doHexToInt>(hex);
    hex->onConverted = Point<&THIMemory::doSetValue>(kept);
    return Point<&THICopy::doCopy>(copy);
}
} // namespace

PiPanel::PiPanel(TMultiParent *element, QObject *parentControl)
    : TRdsPanel(element, parentControl, "PiPanel", InputCount, DataOutputCount)
{
    make<THILabel>(area(), 10, 10, 250, 16, "Program Identification (hex):");
    auto *edit = make<THIEdit>(area(), 10, 32, 80, 21, "7C6F");
    edit->setName("PI edit");
    edit->setMaxLength(4);
    auto *send = make<ThiButtonRush>(area(), 100, 30, 85, 26, "Send PI");

    // A code of fewer than four digits is the number written: it is read with leading zeros. Each byte
    // is read up to the first character that is no hexadecimal digit; an empty text keeps the bytes.
    auto *whole = make<THICopy>();
    whole->Position = 1;
    whole->Count = 4;
    auto *zeros = make<THIStrCat>();
    zeros->Str1 = "0000";
    auto *lastFour = make<THICopy>();
    lastFour->Direction = 1;
    lastFour->Position = 1;
    lastFour->Count = 4;
    auto *high = make<THIMemory>();
    auto *low = make<THIMemory>();
    whole->onCopied = Point<&THIStrCat::doConcat>(zeros);
    zeros->onConcatenated = Point<&THICopy::doCopy>(lastFour);
    lastFour->onCopied = fanOut({byteOf(make<THICopy>(), make<THIConvertor>(), high, 1),
                                 byteOf(make<THICopy>(), make<THIConvertor>(), low, 3)});
    edit->onChange = fanOut({Point<&THICopy::doCopy>(whole), event(TextChanged)});
    reportChanges({&edit->onChange});

    // Before the first code the two numbers are empty: "PI," and the line end.
    auto *command = make<THIFormatStr>(3);
    command->Mask = "PI%1,%2%3";
    command->dtArg[0] = Point<&THIMemory::getCurrent>(high);
    command->dtArg[1] = Point<&THIMemory::getCurrent>(low);
    command->dtArg[2] = lineTerminator();
    command->onFormatted = commandOutput();
    send->onClick = Point<&THIFormatStr::doFormat>(command);

    singleKey("PI", THIini::TextValues, Point<&TWin::doText>(edit), Point<&TWin::getText>(edit));
    m_iface->dataPoints[Text] = Point<&TWin::getText>(edit);
}

THIEditMulti *PiPanel::create(TMultiParent *element, QObject *parentControl)
{
    return (new PiPanel(element, parentControl))->interfaceElement();
}
