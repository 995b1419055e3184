// SPDX-License-Identifier: GPL-3.0-or-later
// The RDS parameters of the "RDS Settings" page, one row each in the order of the selector's entries:
// the entry's caption, hint and row on the page. The selector builds its entries from this table; the page
// makes one panel of each kind in this order (RdsSettingsPage::Panels).
#pragma once

namespace RdsParameter {

enum Id : int { Pi, ScrollingPs, PagedPs, RadioText, Pty, Di, TrafficFlags, StaticPs, Af, Count };

struct Entry
{
    const char *caption;
    const char *hint; // empty: none
    int top;          // the entry's row in the selector
};

// By Id.
extern const Entry Entries[Count];

} // namespace RdsParameter
