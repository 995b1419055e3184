// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/main/TickerScheme.h"

#include "elements/hiCopy.h"
#include "elements/hiCounter.h"
#include "elements/hiIf_else.h"
#include "elements/hiLength.h"
#include "elements/hiMemory.h"
#include "elements/hiTimer.h"

void TTickerScheme::buildTicker(const TickerSettings &settings, const TEventPoint &part)
{
    m_scrollAbove = settings.scrollAbove;
    m_text = make<THIMemory>();
    m_timer = make<THITimer>();
    m_timer->setInterval(settings.interval);
    m_counter = make<THICounter>();
    m_counter->Min = 0;
    m_counter->Max = settings.maximum;
    m_counter->Step = settings.step;

    auto *length = make<THILength>();
    length->dtText = Point<&THIMemory::getCurrent>(m_text);
    length->onLength = Point<&THICounter::doSetMax>(m_counter);
    auto *window = make<THICopy>();
    window->dtText = Point<&THIMemory::getCurrent>(m_text);
    window->dtPosition = Point<&THICounter::getCount>(m_counter);
    window->Count = settings.partLength;
    window->onCopied = part;
    m_counter->onCounted = fanOut({Point<&THILength::doMeasure>(length), Point<&THICopy::doCopy>(window)});
    m_timer->onTick = Point<&THICounter::doNext>(m_counter);
}

TEventPoint TTickerScheme::newText(const TEventPoint &shown)
{
    auto *length = make<THILength>();
    length->dtText = Point<&THIMemory::getCurrent>(m_text);
    auto *longText = make<THIIf_else>();
    longText->Comparison = THIIf_else::Greater;
    longText->Operand2 = IntegerData(m_scrollAbove);
    longText->onTrue = Point<&THITimer::doStart>(m_timer);
    longText->onFalse = Point<&THITimer::doStop>(m_timer);
    length->onLength = Point<&THIIf_else::doCompare>(longText);
    return fanOut({Point<&THIMemory::doSetValue>(m_text), Point<&THILength::doMeasure>(length),
                   Point<&THICounter::doReset>(m_counter), shown});
}
