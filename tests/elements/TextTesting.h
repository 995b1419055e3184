// Helpers of the text and list element tests: values, chains, firing an input, collecting chains.
#pragma once

#include "support/Chain.h"
#include "support/Recorder.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

// The hooks are off until the program starts; element tests run with them on.
class HookedTest : public ::testing::Test
{
  protected:
    void SetUp() override { SetHooksEnabled(true); }
};

// Fires input `Method` of `element` with a copy of `data`, so a chain given stays whole for its owner.
template <auto Method>
void Fire(typename detail::MethodOf<Method>::Class &element, const TData &data = TData())
{
    FireData(Point<Method>(&element), data);
}

// Answers a value pull of `Method` of `element` (value handlers are called like inputs).
template <auto Method> TData Ask(typename detail::MethodOf<Method>::Class &element, uint16_t index = 0)
{
    TData answer;
    PullValue(Point<Method>(&element, index), answer);
    return answer;
}

// Records every chain it receives as the texts of its values.
class ChainRecorder : public TDebug
{
  public:
    void doCollect(TData &data, uint16_t)
    {
        std::vector<QByteArray> values;
        for (const TData *d = &data; d; d = d->nextValue)
            values.push_back(ToString(*d));
        chains.push_back(values);
    }
    static TEventPoint input(ChainRecorder *r) { return Point<&ChainRecorder::doCollect>(r); }

    std::vector<std::vector<QByteArray>> chains;
};
