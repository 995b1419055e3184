/*
 * Chains control-tag passes and builds change filters inside the scheme container. passes makes
 * one THIBlockFind per Pass and links each one's result to the next one's search input, so a text
 * goes through the passes in list order and ends at `rest`. changeFilter puts a THIChangeMon in
 * front of an output. Both return the input point a caller wires to.
 */
#include "schemes/ControlTagScheme.h"

#include "elements/hiBlockFind.h"
#include "elements/hiChangeMon.h"

TEventPoint TControlTagScheme::passes(const std::vector<Pass> &list, const TEventPoint &rest)
{
    // With an empty list no find is made and `rest` itself is returned, so the text goes straight
    // on unchanged.
    TEventPoint first = rest;
    THIBlockFind *previous = nullptr;
    for (const Pass &pass : list) {
        auto *find = make<THIBlockFind>();
        find->StartMark = pass.marker;
        find->EndMark = ">";
        find->IncludeMarkers = 1;
        find->ReplaceMode = 1;
        find->onBlock = pass.block;
        const TEventPoint input = Point<&THIBlockFind::doSearch>(find);
        // For passes A and B: the caller's input is A's search, A's result is B's search, and B's
        // result (set after the loop) is `rest`.
        if (previous)
            previous->onResult = input;
        else
            first = input;
        previous = find;
    }
    if (previous) previous->onResult = rest;
    return first;
}

TEventPoint TControlTagScheme::changeFilter(const TEventPoint &output)
{
    auto *filter = make<THIChangeMon>();
    filter->onChanged = output;
    return Point<&THIChangeMon::doCheck>(filter);
}
