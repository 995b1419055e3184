// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/rds/DiPanel.h"

#include "controls/hiCheckBox.h"
#include "elements/hiFormatStr.h"
#include "elements/hiHub.h"
#include "elements/hiMathParse.h"
#include "runtime/hiEditMulti.h"
#include "schemes/rds/BoxBits.h"

namespace {
// The boxes top to bottom, and the key each one is kept under.
struct Flag
{
    const char *caption;
    const char *key;
};
constexpr Flag Flags[] = {
    {"Stereo", "Stereo"}, {"Compressed", "Compressed"}, {"Artifical Head", "AH"}, {"Dynamic PTY", "DPTY"}};
enum { Stereo, Compressed, ArtificialHead, DynamicPty, FlagCount };
// The order the stored flags are applied in at load, and written in at save.
constexpr int KeyOrder[] = {Stereo, ArtificialHead, Compressed, DynamicPty};
} // namespace

DiPanel::DiPanel(TMultiParent *element, QObject *parentControl)
    : TRdsPanel(element, parentControl, "DiPanel", InputCount, DataOutputCount)
{
    THICheckBox *boxes[FlagCount];
    for (int i = 0; i < FlagCount; ++i)
        boxes[i] = make<THICheckBox>(area(), 10, 10 + 20 * i, 200, 17, Flags[i].caption);

    auto *value = make<THIMathParse>(4);
    value->setMathStr("8*%1+4*%2+2*%3+%4");
    const int terms[] = {DynamicPty, Compressed, ArtificialHead, Stereo};
    for (int i = 0; i < 4; ++i)
        value->dtX[i] = Point<&TCheckControl::getChecked>(boxes[terms[i]]);
    auto *command = make<THIFormatStr>(1);
    command->Mask = "DI%1";
    value->onResult = Point<&THIFormatStr::doFormat>(command);
    command->onFormatted = lineOutput();
    for (THICheckBox *box : boxes) {
        box->onCheck = Point<&THIMathParse::doCalc>(value);
        reportChanges({&box->onCheck});
    }

    // The value's bits, lowest first.
    auto *bits = make<TBoxBits>();
    bits->Boxes = {boxes[Stereo], boxes[ArtificialHead], boxes[Compressed], boxes[DynamicPty]};
    bits->onSet = fanOut({Point<&THIMathParse::doCalc>(value), event(Changed)});
    iface()->inputs[SetValue] = Point<&TBoxBits::doValue>(bits);
    iface()->dataPoints[Value] = Point<&TBoxBits::getValue>(bits);

    std::vector<TEventPoint> load, save;
    for (int flag : KeyOrder)
        boxKey(boxes[flag], Flags[flag].key, load, save);
    setLoadAndSave(load, save);
}

THIEditMulti *DiPanel::create(TMultiParent *element, QObject *parentControl)
{
    return (new DiPanel(element, parentControl))->interfaceElement();
}
