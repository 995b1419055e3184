// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/main/RtTicker.h"

#include "elements/hiFormatStr.h"
#include "elements/hiStrPart.h"
#include "runtime/hiEditMulti.h"

RtTicker::RtTicker(TMultiParent *element)
{
    THIEditMulti *iface = makeInterface(element, InputCount, 0);

    auto *format = make<THIFormatStr>(1);
    format->Mask = "RT: %1";
    auto *rest = make<THIStrPart>();
    rest->Char = ":";
    rest->onAfter = event(LineRest);
    format->onFormatted = fanOut({event(Line), Point<&THIStrPart::doSplit>(rest)});
    const TEventPoint line = Point<&THIFormatStr::doFormat>(format);

    buildTicker({TickInterval, StartMaximum, 1, PartLength, ScrollAbove}, line);
    iface->inputs[Text] = newText(fanOut({line, event(Stored)}));
    createSubSchemes();
}

THIEditMulti *RtTicker::create(TMultiParent *element, QObject *)
{
    return (new RtTicker(element))->interfaceElement();
}
