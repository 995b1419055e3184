// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/dynamic/ControlTagScheme.h"

#include "elements/hiBlockFind.h"
#include "elements/hiChangeMon.h"
#include "schemes/dynamic/TextTagValue.h"

TEventPoint TControlTagScheme::passes(const std::vector<Pass> &list, const std::vector<ValuePath> &paths,
                                      const TEventPoint &after)
{
    std::vector<TEventPoint> finish;
    for (const ValuePath &path : paths)
        finish.push_back(path.flush);
    finish.push_back(after);
    const TEventPoint rest = fanOut(finish);
    TEventPoint first = rest;
    THIBlockFind *previous = nullptr;
    for (const Pass &pass : list) {
        auto *find = make<THIBlockFind>();
        find->StartMark = pass.marker;
        find->EndMark = ">";
        find->IncludeMarkers = 1;
        find->ReplaceMode = 1;
        find->onBlock = pass.block;
        if (pass.isTag.connected()) {
            find->ConfirmFlag = 1;
            find->dtConfirm = pass.isTag;
        }
        const TEventPoint input = Point<&THIBlockFind::doSearch>(find);
        if (previous)
            previous->onResult = input;
        else
            first = input;
        previous = find;
    }
    if (previous) previous->onResult = rest;
    return first;
}

TControlTagScheme::ValuePath TControlTagScheme::valuePath(const TEventPoint &output)
{
    auto *value = make<TTextTagValue>();
    auto *filter = make<THIChangeMon>();
    value->onValue = Point<&THIChangeMon::doCheck>(filter);
    filter->onChanged = output;
    return {Point<&TTextTagValue::doKeep>(value), Point<&TTextTagValue::doFlush>(value)};
}
