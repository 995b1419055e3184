// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/main/TrayHintComposer.h"

#include "elements/hiFormatStr.h"
#include "elements/hiGetIndexData.h"
#include "elements/hiMemory.h"
#include "elements/hiStrPart.h"
#include "shared/Profile.h"

TrayHintComposer::TrayHintComposer(TMultiParent *element)
{
    makeInterface(element, InputCount, 0);
    auto *psLine = make<THIMemory>();
    auto *rtLine = make<THIMemory>();
    auto *lines = make<THIFormatStr>(2);
    lines->Mask = "%1%2";
    lines->dtArg[0] = Point<&THIMemory::getCurrent>(psLine);
    lines->dtArg[1] = Point<&THIMemory::getCurrent>(rtLine);
    auto *lost = make<THIMemory>();
    lost->setInitial(StringData(LinkLostLine));
    // What follows the title: the two lines, or the lost link.
    auto *body = make<THIGetIndexData>(2);
    body->dtData[0] = Point<&THIFormatStr::getResult>(lines);
    body->dtData[1] = Point<&THIMemory::getCurrent>(lost);
    TData first = IntegerData(0);
    body->doSelect(first, 0);
    auto *tip = make<THIFormatStr>(1);
    tip->Mask = ProfileTitled(Title) + "\r\n%1";
    tip->dtArg[0] = Point<&THIGetIndexData::getData>(body);
    tip->onFormatted = event(Tip);
    lines->onFormatted = Point<&THIFormatStr::doFormat>(tip);
    body->onSelected = Point<&THIFormatStr::doFormat>(tip);
    iface()->inputs[LinkLost] = Point<&THIGetIndexData::doSelect>(body);

    iface()->inputs[PsCommand] = linePath("S", "PS:%1", psLine, PsRest);
    psLine->onChanged = fanOut({event(PsLine), Point<&THIFormatStr::doFormat>(lines)});
    // Both lines are replaced before the tip is built, so the tip always shows the latest RT line.
    iface()->inputs[RtCommand] = linePath("T", "RT: %1", rtLine, RtRest);
    rtLine->onChanged = Point<&THIFormatStr::doFormat>(lines);
}

TEventPoint TrayHintComposer::linePath(const char *separator, const char *mask, THIMemory *line,
                                       uint16_t restEvent)
{
    auto *part = make<THIStrPart>();
    part->Char = separator;
    auto *format = make<THIFormatStr>(1);
    format->Mask = mask;
    format->onFormatted = Point<&THIMemory::doSetValue>(line);
    part->onAfter = fanOut({event(restEvent), Point<&THIFormatStr::doFormat>(format)});
    return Point<&THIStrPart::doSplit>(part);
}

THIEditMulti *TrayHintComposer::create(TMultiParent *element, QObject *)
{
    return (new TrayHintComposer(element))->interfaceElement();
}
