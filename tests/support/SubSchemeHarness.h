// SPDX-License-Identifier: GPL-3.0-or-later
// One sub-scheme built as its parent container builds it, its events recorded; its data inputs answer
// what `answers` holds under their numbers.
#pragma once

#include "runtime/BoundaryCheck.h"
#include "runtime/hiEditMulti.h"
#include "runtime/hiMultiElement.h"
#include "support/Recorder.h"

class QObject;

class SubSchemeHarness
{
  public:
    // Event i is recorded as point i of `into`, or of `events` when none is given; data input i answers
    // what `answers` holds under i.
    SubSchemeHarness(int eventCount, TCreateRoutine create, QObject *parentControl = nullptr,
                     int dataInputs = 0, Recorder *into = nullptr)
        : element(eventCount, dataInputs, parentControl)
    {
        for (int i = 0; i < eventCount; ++i)
            element.onEvent[i] = Recorder::input(into ? into : &events, uint16_t(i));
        for (int i = 0; i < dataInputs; ++i)
            element.dtData[i] = Recorder::answer(&answers, uint16_t(i));
        element.setCreateRoutine(create);
        if (element.interface) (into ? into : &events)->container = ContainerName(*element.interface->owner);
    }

    void fire(uint16_t input, const TData &value = TData())
    {
        FireData(Point<&THIMultiElement::doWork>(&element, input), value);
    }
    TData pull(uint16_t output)
    {
        TData d;
        PullValue(Point<&THIMultiElement::getData>(&element, output), d);
        return d;
    }
    // Wires data input `point` of the sub-scheme (what it pulls from outside) to `source`.
    void connectData(uint16_t point, const TEventPoint &source)
    {
        if (element.dtData.size() <= point) element.dtData.resize(point + 1);
        element.dtData[point] = source;
    }
    // Data input `point` answers `value`.
    void answer(uint16_t point, const TData &value)
    {
        answers.answers[point] = value;
        connectData(point, Recorder::answer(&answers, point));
    }

    // Declared first: the sub-scheme goes before the recorders it fires into and pulls from.
    Recorder events;
    Recorder answers;
    THIMultiElement element;
};
