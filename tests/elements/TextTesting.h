// Helpers of the text and list element tests: values, chains, firing an input, collecting chains.
#pragma once

#include "support/Chain.h"
#include "support/HookedTest.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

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
