// One sub-scheme built as its parent container builds it, its events recorded.
#pragma once

#include "runtime/hiMultiElement.h"
#include "support/Recorder.h"

class QObject;

class SubSchemeHarness
{
  public:
    // Event i is recorded as point i of `into`, or of `events` when none is given.
    SubSchemeHarness(int eventCount, TCreateRoutine create, QObject *parentControl = nullptr,
                     Recorder *into = nullptr)
        : element(eventCount, 0, parentControl)
    {
        for (int i = 0; i < eventCount; ++i)
            element.onEvent[i] = Recorder::input(into ? into : &events, uint16_t(i));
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

    // Declared first: the sub-scheme goes before the recorder it fires into.
    Recorder events;
    THIMultiElement element;
};
