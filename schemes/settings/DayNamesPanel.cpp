// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/settings/DayNamesPanel.h"

#include "controls/hiEdit.h"
#include "controls/hiLabel.h"
#include "elements/hiINI.h"
#include "runtime/hiEditMulti.h"
#include "schemes/common/PaddedText.h"

namespace {
struct Day
{
    const char *caption;
    const char *key;
};
const Day Days[DayNamesPanel::DataOutputCount] = {
    {"Monday:", "Monday"}, {"Tuesday:", "Tuesday"},   {"Wednesday:", "Wednesday"}, {"Thursday:", "Thursday"},
    {"Friday:", "Friday"}, {"Saturday:", "Saturday"}, {"Sunday:", "Sunday"}};
constexpr int LabelLeft = 16, EditLeft = 100, EditWidth = 120, RowHeight = 22, RowGap = 34;
} // namespace

DayNamesPanel::DayNamesPanel(TMultiParent *element, QObject *parentControl)
{
    THIEditMulti *iface = makeInterface(element, InputCount, DataOutputCount);
    QWidget *panel = buildPanel(parentControl, "DayNamesPanel");
    int top = 16;
    for (uint16_t day = 0; day < DataOutputCount; ++day, top += RowGap) {
        make<THILabel>(panel, LabelLeft, top, EditLeft - LabelLeft, RowHeight, Days[day].caption);
        auto *edit = make<THIEdit>(panel, EditLeft, top, EditWidth, RowHeight);
        edit->setName(Days[day].key);
        edit->setMaxLength(MaxLength);
        edit->setHint("Max 8 symbols!");
        // A longer name stored by hand stays whole in the edit and the file; the tag gets its first 8.
        auto *name = make<TPaddedText>();
        name->Width = MaxLength;
        name->Pad = false;
        edit->onChange = fanOut({Point<&TPaddedText::doText>(name), event(Changed)});
        iface->dataPoints[day] = Point<&TPaddedText::getText>(name);
        loadValue(DaySection, Days[day].key, THIini::TextValues, Point<&TWin::doText>(edit));
        saveValue(DaySection, Days[day].key, THIini::TextValues, Point<&TWin::getText>(edit));
    }
    wireCommonInputs(iface);
    createSubSchemes();
}

THIEditMulti *DayNamesPanel::create(TMultiParent *element, QObject *parentControl)
{
    return (new DayNamesPanel(element, parentControl))->interfaceElement();
}
