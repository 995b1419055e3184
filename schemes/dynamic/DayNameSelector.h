// SPDX-License-Identifier: GPL-3.0-or-later
// Today's weekday name: the weekday number (two digits, "00" Sunday to "06" Saturday, as THITime's "W"
// writes it) is compared in turn with "01" ... "06", "00", and the matching day's name goes out. A number
// that matches none sends nothing.
#pragma once

#include "schemes/common/SchemeContainer.h"

#include <cstdint>

class QObject;
class THIEditMulti;
class TMultiParent;

class DayNameSelector : public TSchemeContainer
{
    Q_GADGET
  public:
    // Runs one selection; the incoming value is not used.
    enum Input : uint16_t { Select = 0, InputCount = 1 };
    Q_ENUM(Input)
    // The chosen name.
    enum Event : uint16_t { Name = 0, EventCount = 1 };
    Q_ENUM(Event)
    // Pulled from outside: the weekday number, then the names for Monday to Sunday.
    enum DataInput : uint16_t {
        WeekdayNumber = 0,
        MondayName = 1,
        TuesdayName = 2,
        WednesdayName = 3,
        ThursdayName = 4,
        FridayName = 5,
        SaturdayName = 6,
        SundayName = 7,
        DataInputCount = 8
    };
    Q_ENUM(DataInput)

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    explicit DayNameSelector(TMultiParent *element);
};
