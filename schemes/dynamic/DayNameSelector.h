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
  public:
    // Runs one selection; the incoming value is not used.
    enum Input : uint16_t { Select = 0, InputCount = 1 };
    // The chosen name.
    enum Event : uint16_t { Name = 0, EventCount = 1 };
    // Pulled from outside: the weekday number, then the names for Monday to Sunday.
    enum DataInput : uint16_t { WeekdayNumber = 0, MondayName = 1, SundayName = 7, DataInputCount = 8 };

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    explicit DayNameSelector(TMultiParent *element);
};
