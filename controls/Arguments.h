// SPDX-License-Identifier: GPL-3.0-or-later
// How the controls read the argument of an input: they have no data points, so an input takes the
// event's own value (the next one of a chain of values).
#pragma once

#include "runtime/Read.h"

// The unconnected point the inputs read with.
inline const TEventPoint NoPoint{};

// A position in a list (an item, a picture): -1, no position, for an empty or non-numeric text.
inline int32_t ReadIndex(TData &data)
{
    return ToIndex(ReadValue(data, NoPoint));
}
