// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/ValueTags.h"

#include "elements/hiDateConvertor.h"
#include "elements/hiMemory.h"
#include "runtime/hiEditMulti.h"
#include "schemes/TagSubstitution.h"

#include <iterator>
#include <vector>

TValueTags::TValueTags(TMultiParent *element, const QByteArray &datePicture)
{
    THIEditMulti *iface = makeInterface(element, InputCount, 0);

    // The clock is formatted first, into three kept texts.
    std::vector<TEventPoint> steps;
    const QByteArray pictures[3] = {"HH:mm", datePicture, "HH:mm:ss"};
    THIMemory *clock[3];
    for (int i = 0; i < 3; ++i) {
        auto *convert = make<THIDateConvertor>();
        convert->Format = pictures[i];
        convert->dtDate = outside(DateTime);
        clock[i] = make<THIMemory>();
        convert->onConverted = Point<&THIMemory::doSetValue>(clock[i]);
        steps.push_back(Point<&THIDateConvertor::doConvert>(convert));
    }

    const struct
    {
        const char *tag;
        TEventPoint value;
    } tags[] = {
        {"%Date%", Point<&THIMemory::getCurrent>(clock[1])},
        {"%Time2%", Point<&THIMemory::getCurrent>(clock[0])},
        {"%Time1%", Point<&THIMemory::getCurrent>(clock[2])},
        {"%Temp%", outside(Temperature)},
        {"%NPFile%", outside(NowPlaying)},
        {"%Day%", outside(DayName)},
    };
    std::vector<QByteArray> names;
    for (const auto &t : tags)
        names.emplace_back(t.tag);
    auto *substitution = make<TTagSubstitution>(names);
    substitution->dtText = outside(Text);
    for (size_t i = 0; i < std::size(tags); ++i)
        substitution->dtValue[i] = tags[i].value;
    substitution->onResult = event(Result);
    steps.push_back(Point<&TTagSubstitution::doSubstitute>(substitution));
    iface->inputs[Substitute] = fanOut(steps);
}

THIEditMulti *TValueTags::build(TMultiParent *element, const QByteArray &datePicture)
{
    return (new TValueTags(element, datePicture))->interfaceElement();
}
