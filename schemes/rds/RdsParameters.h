// SPDX-License-Identifier: GPL-3.0-or-later
// The RDS parameters of the "RDS Settings" page, one row each in the order of the selector's entries:
// the entry's caption, hint and row on the page, and the panel the entry brings to the front. The
// selector builds its entries from this table and the page makes its panels from it.
#pragma once

#include "runtime/hiMultiElement.h"

namespace RdsParameter {

enum Id : int { Pi, ScrollingPs, PagedPs, RadioText, Pty, Di, TrafficFlags, StaticPs, Af, Count };

struct Entry
{
    const char *caption;
    const char *hint; // empty: none
    int top;          // the entry's row in the selector
    int events;       // the panel scheme's event count
    TCreateRoutine create;
};

// By Id.
extern const Entry Entries[Count];

} // namespace RdsParameter
