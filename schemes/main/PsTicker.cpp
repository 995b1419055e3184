// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/main/PsTicker.h"

#include "elements/hiChangeMon.h"
#include "elements/hiCopy.h"
#include "elements/hiCounter.h"
#include "elements/hiFormatStr.h"
#include "elements/hiTimer.h"
#include "runtime/hiEditMulti.h"

PsTicker::PsTicker(TMultiParent *element)
{
    THIEditMulti *iface = makeInterface(element, InputCount, 0);

    // The line step: "PS: %1", cut to 12 characters, passed on only when it changed.
    auto *format = make<THIFormatStr>(1);
    format->Mask = "PS: %1";
    auto *cut = make<THICopy>();
    cut->Position = 1;
    cut->Count = LineLength;
    auto *changed = make<THIChangeMon>();
    format->onFormatted = Point<&THICopy::doCopy>(cut);
    cut->onCopied = Point<&THIChangeMon::doCheck>(changed);
    changed->onChanged = event(Line);
    const TEventPoint handed = fanOut({event(Handed), Point<&THIFormatStr::doFormat>(format)});

    buildTicker({StartInterval, StartMaximum, 0, PartLength, ScrollAbove}, handed);
    iface->inputs[Text] = newText(handed);
    iface->inputs[Interval] = Point<&THITimer::doSetInterval>(m_timer);
    iface->inputs[Minimum] = Point<&THICounter::doSetMin>(m_counter);
    iface->inputs[Step] = Point<&THICounter::doSetStep>(m_counter);
    createSubSchemes();
}

THIEditMulti *PsTicker::create(TMultiParent *element, QObject *)
{
    return (new PsTicker(element))->interfaceElement();
}
