// SPDX-License-Identifier: GPL-3.0-or-later
// A list of alternative frequencies given from outside, put into the AF panel as the user would choose it:
// the count, then each frequency list's position, then "Send AF". The local frequency stays as chosen.
#pragma once

#include "runtime/TEventPoint.h"

#include <array>

class TAfListInput : public TDebug
{
  public:
    static constexpr int MaxFrequencies = 6;

    // The frequency codes (1 for 87.6 MHz to 204 for 107.9 MHz) as a text "c1,c2,...", at most six; an
    // empty text is no frequency ("Disable AF"). Anything else is not taken.
    void doList(TData &data, uint16_t index);

    TEventPoint onCount;
    // AF 1 to AF 6: the frequency list's position.
    std::array<TEventPoint, MaxFrequencies> onCode;
    TEventPoint onSend;
};
