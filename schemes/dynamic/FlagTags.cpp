// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/dynamic/FlagTags.h"

#include "elements/hiDoData.h"
#include "runtime/hiEditMulti.h"

#include <utility>

FlagTags::FlagTags(TMultiParent *element)
{
    THIEditMulti *iface = makeInterface(element, InputCount, 0);
    std::vector<Pass> list;
    std::vector<ValuePath> paths;
    for (const auto &[name, output] :
         {std::pair{"TA", Ta}, std::pair{"TP", Tp}, std::pair{"M/S", MusicSpeech}}) {
        paths.push_back(valuePath(event(output)));
        for (const int32_t value : {1, 0}) {
            list.push_back(
                {"<" + QByteArray(name) + IntToStr(value), withValue(value, paths.back().keep), {}});
        }
    }
    iface->inputs[TakeText] = passes(list, paths, event(Text));
}

THIEditMulti *FlagTags::create(TMultiParent *element, QObject *)
{
    return (new FlagTags(element))->interfaceElement();
}
