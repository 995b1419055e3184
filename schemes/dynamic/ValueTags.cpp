// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/dynamic/ValueTags.h"

#include "elements/hiDateConvertor.h"
#include "elements/hiMemory.h"
#include "runtime/hiEditMulti.h"
#include "schemes/common/TextTagTable.h"
#include "schemes/dynamic/TagSubstitution.h"

#include <algorithm>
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

    const auto valueOf = [&](TextTag::Value value) {
        switch (value) {
        case TextTag::HourMinute:
            return Point<&THIMemory::getCurrent>(clock[0]);
        case TextTag::Date:
            return Point<&THIMemory::getCurrent>(clock[1]);
        case TextTag::HourMinuteSecond:
            return Point<&THIMemory::getCurrent>(clock[2]);
        case TextTag::Temperature:
            return outside(Temperature);
        case TextTag::NowPlaying:
            return outside(NowPlaying);
        case TextTag::DayName:
            return outside(DayName);
        case TextTag::None:
            break;
        }
        return TEventPoint{};
    };
    // The value tags of the tag table, in their turn.
    std::vector<const TextTag::Entry *> tags;
    for (const TextTag::Entry &entry : TextTag::Entries())
        if (entry.value != TextTag::None) tags.push_back(&entry);
    std::ranges::sort(tags, {}, &TextTag::Entry::turn);
    std::vector<QByteArray> names;
    for (const TextTag::Entry *tag : tags)
        names.emplace_back(tag->tag);
    auto *substitution = make<TTagSubstitution>(names);
    substitution->dtText = outside(Text);
    for (size_t i = 0; i < tags.size(); ++i)
        substitution->dtValue[i] = valueOf(tags[i]->value);
    substitution->onResult = event(Result);
    steps.push_back(Point<&TTagSubstitution::doSubstitute>(substitution));
    iface->inputs[Substitute] = fanOut(steps);
}

THIEditMulti *TValueTags::build(TMultiParent *element, const QByteArray &datePicture)
{
    return (new TValueTags(element, datePicture))->interfaceElement();
}
