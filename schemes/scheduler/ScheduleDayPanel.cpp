// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/scheduler/ScheduleDayPanel.h"

#include "controls/XPMenus.h"
#include "controls/hiButtonRush.h"
#include "controls/hiEdit.h"
#include "controls/hiLabel.h"
#include "controls/hiPanelRush.h"
#include "controls/hiStringTableMT.h"
#include "elements/hiDoData.h"
#include "elements/hiIndexToChanel.h"
#include "elements/hiMessageBox.h"
#include "runtime/hiEditMulti.h"

#include <QWidget>

namespace {
const char *const DayFileNames[ScheduleDayPanel::DayCount] = {"monday", "tuesday",  "wednesday", "thursday",
                                                              "friday", "saturday", "sunday"};
enum MenuItem { DeleteItem, ClearItem, MenuItemCount };
} // namespace

QByteArray ScheduleDayPanel::fileName(Kind kind, Day day)
{
    return QByteArray(kind == Dps ? "DPS " : "DRT ") + DayFileNames[day] + ".dat";
}

QByteArray ScheduleDayPanel::columns(Kind kind, Day day)
{
    if (kind == Dps) return "Program Service =350\r\nTime =80";
    return day == Monday ? "RadioText\r\nTime" : "RadioText =350\r\nTime =80";
}

QByteArray ScheduleDayPanel::prompt(Kind kind)
{
    return kind == Dps ? "PS Text;Time(sec) and press Enter" : "RT Text;Time(sec) and press Enter";
}

ScheduleDayPanel::ScheduleDayPanel(TMultiParent *element, QObject *parentControl, Kind kind, Day day)
{
    THIEditMulti *iface = makeInterface(element, InputCount, DataOutputCount);
    auto *panel = make<THIPanelRush>(qobject_cast<QWidget *>(parentControl), Left, Top, Width, Height);
    panel->setName(fileName(kind, day));
    QWidget *w = panel->widget();
    auto *table = make<ThiStringTableMT>(w, 5, 5, 480, 255);
    table->setColumns(columns(kind, day));
    table->FileName = fileName(kind, day);
    make<THILabel>(w, 5, 266, 300, 16, prompt(kind));
    auto *entry = make<THIEdit>(w, 5, 285, 395, 21);
    auto *ok = make<ThiButtonRush>(w, 410, 282, 75, 26, "OK");

    // Enter adds the typed line as the last row and empties the edit.
    entry->onEnter = fanOut(
        {Point<&ThiStringTableMT::doAdd>(table), withValue(StringData(""), Point<&TWin::doText>(entry))});

    // The right button opens the menu: "Delete" removes the selected row, "Clear" asks first.
    auto *menu = make<THIXPMenus>(w, "Delete\r\nClear");
    auto *pressed = make<THIIndexToChanel>(2);
    pressed->onEvent[1] = Point<&THIXPMenus::doPopup>(menu);
    table->onMouseDown = Point<&THIIndexToChanel::doRoute>(pressed);
    auto *selected = make<THIDoData>();
    selected->dtData = Point<&ThiStringTableMT::getSelected>(table);
    selected->onEmitted = Point<&ThiStringTableMT::doDelete>(table);
    auto *clearQuestion = make<THIMessageBox>();
    clearQuestion->Text = "Are you sure?";
    clearQuestion->Caption = "Clear";
    clearQuestion->onYes = Point<&ThiStringTableMT::doClear>(table);
    auto *item = make<THIIndexToChanel>(MenuItemCount);
    item->onEvent[DeleteItem] = Point<&THIDoData::doEmit>(selected);
    item->onEvent[ClearItem] = Point<&THIMessageBox::doMessage>(clearQuestion);
    menu->onClick = Point<&THIIndexToChanel::doRoute>(item);

    ok->onClick = event(OkPressed);
    table->onChange = event(TableChanged);
    iface->inputs[BringToFront] = Point<&TWin::doBringToFront>(panel);
    iface->inputs[SaveTable] = Point<&ThiStringTableMT::doSave>(table);
    iface->inputs[LoadTable] = Point<&ThiStringTableMT::doLoad>(table);
    iface->dataPoints[Rows] = Point<&ThiStringTableMT::getRows>(table);
    iface->dataPoints[LastRow] = Point<&ThiStringTableMT::getLastIndex>(table);
    createSubSchemes();
}
