// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/dynamic/DayNameSelector.h"

#include "elements/hiDoData.h"
#include "elements/hiIf_else.h"
#include "elements/hiMemory.h"
#include "runtime/hiEditMulti.h"

DayNameSelector::DayNameSelector(TMultiParent *element)
{
    THIEditMulti *iface = makeInterface(element, InputCount, 0);
    // The weekday number is read once a selection, and each day compared with what was read.
    auto *weekday = make<THIMemory>();
    auto *read = make<THIDoData>();
    read->dtData = outside(WeekdayNumber);
    read->onEmitted = Point<&THIMemory::doSetValue>(weekday);
    // Monday is "01" ... Saturday "06", Sunday "00".
    const char *const numbers[] = {"01", "02", "03", "04", "05", "06", "00"};
    THIIf_else *previous = nullptr;
    for (uint16_t day = 0; day < 7; ++day) {
        auto *isDay = make<THIIf_else>();
        isDay->Operand2 = StringData(numbers[day]);
        isDay->dtOperand1 = Point<&THIMemory::getCurrent>(weekday);
        auto *name = make<THIDoData>();
        name->dtData = outside(DataInput(MondayName + day));
        name->onEmitted = event(Name);
        isDay->onTrue = Point<&THIDoData::doEmit>(name);
        const TEventPoint compare = Point<&THIIf_else::doCompare>(isDay);
        if (previous)
            previous->onFalse = compare;
        else
            iface->inputs[Select] = fanOut({Point<&THIDoData::doEmit>(read), compare});
        previous = isDay;
    }
}

THIEditMulti *DayNameSelector::create(TMultiParent *element, QObject *)
{
    return (new DayNameSelector(element))->interfaceElement();
}
