// SPDX-License-Identifier: GPL-3.0-or-later
// One day page of a scheduler window: the day's table of entries ("text;seconds"), an edit to add
// entries, a menu to delete and clear them, and an "OK" button. The table is kept in the page's day file.
#pragma once

#include "schemes/common/SchemeContainer.h"

#include <cstdint>

class QObject;
class TMultiParent;
class THIEditMulti;

class ScheduleDayPanel : public TSchemeContainer
{
    Q_GADGET
  public:
    enum Kind : uint8_t { Dps, Drt };
    // Days of the pages, in the order of the day buttons.
    enum Day : uint8_t { Monday, Tuesday, Wednesday, Thursday, Friday, Saturday, Sunday, DayCount };

    enum Input : uint16_t { BringToFront = 0, SaveTable = 1, LoadTable = 2, InputCount = 3 };
    Q_ENUM(Input)
    // TableChanged: a row was added, deleted or cleared, or the day file was loaded.
    enum Event : uint16_t { OkPressed = 0, TableChanged = 1, EventCount = 2 };
    Q_ENUM(Event)
    // The table's row accessor (row i as text) and the index of its last row (none when empty).
    enum DataOutput : uint16_t { Rows = 0, LastRow = 1, DataOutputCount = 2 };
    Q_ENUM(DataOutput)

    // Place of the page in its window, below the day buttons.
    static constexpr int Left = 0, Top = 40, Width = 490, Height = 360;

    // The page's file, its table's columns as made, the text over its edit.
    static QByteArray fileName(Kind kind, Day day);
    static QByteArray columns(Kind kind, Day day);
    static QByteArray prompt(Kind kind);

    // The creation routine of each of the fourteen pages.
    template <Kind K, Day D> static THIEditMulti *create(TMultiParent *element, QObject *parentControl)
    {
        return (new ScheduleDayPanel(element, parentControl, K, D))->interfaceElement();
    }

  private:
    ScheduleDayPanel(TMultiParent *element, QObject *parentControl, Kind kind, Day day);
};
