// One sub-scheme built as its parent container builds it, its events recorded; its data inputs answer
// what `answers` holds under their numbers.
#pragma once

#include "runtime/hiMultiElement.h"
#include "support/Recorder.h"

class QObject;

class SubSchemeHarness
{
  public:
    SubSchemeHarness(int eventCount, TCreateRoutine create, QObject *parentControl = nullptr,
                     int dataInputs = 0)
        : element(eventCount, dataInputs, parentControl, nullptr)
    {
        for (int i = 0; i < eventCount; ++i)
            element.onEvent[i] = Recorder::input(&events, uint16_t(i));
        for (int i = 0; i < dataInputs; ++i)
            element.dtData[i] = Recorder::answer(&answers, uint16_t(i));
        element.setCreateRoutine(create);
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

    // Declared first: the sub-scheme goes before the recorders it fires into and asks.
    Recorder events;
    Recorder answers;
    THIMultiElement element;
};
