// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/dynamic/ValueTags.h"

#include "elements/hiDateConvertor.h"
#include "elements/hiMemory.h"
#include "runtime/hiEditMulti.h"
#include "schemes/common/TextTagTable.h"
#include "schemes/dynamic/TagSubstitution.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

TValueTags::TValueTags(TMultiParent *element, const QByteArray &datePicture)
{
    THIEditMulti *iface = makeInterface(element, InputCount, 0);

    // The clock is formatted first, one kept text per picture.
    std::vector<TEventPoint> steps;
    const std::pair<TextTag::Value, QByteArray> pictures[] = {{TextTag::HourMinute, "HH:mm"},
                                                              {TextTag::Date, datePicture},
                                                              {TextTag::HourMinuteSecond, "HH:mm:ss"}};
    std::map<TextTag::Value, THIMemory *> clock;
    for (const auto &[value, picture] : pictures) {
        auto *convert = make<THIDateConvertor>();
        convert->Format = picture;
        convert->dtDate = outside(DateTime);
        clock[value] = make<THIMemory>();
        convert->onConverted = Point<&THIMemory::doSetValue>(clock[value]);
        steps.push_back(Point<&THIDateConvertor::doConvert>(convert));
    }

    const auto valueOf = [&](TextTag::Value value) {
        if (const auto kept = clock.find(value); kept != clock.end())
            return Point<&THIMemory::getCurrent>(kept->second);
        switch (value) {
        case TextTag::Temperature:
            return outside(Temperature);
        case TextTag::NowPlaying:
            return outside(NowPlaying);
        case TextTag::DayName:
            return outside(DayName);
        default: // None; a value without a source answers nothing (the tag tests show it)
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
