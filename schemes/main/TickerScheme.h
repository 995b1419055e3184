// SPDX-License-Identifier: GPL-3.0-or-later
// What the two tickers of the now-sending strip share: a stored text, a timer that runs while the text is
// longer than a threshold, and a counter that steps through the text's positions. Each tick adds the step
// to the counter (past its maximum it goes back to its minimum), then makes the text's length the new
// maximum and cuts the visible part: `partLength` characters from the counter's position (1-based; a
// position of 0 or less shortens the part by 1 - position).
#pragma once

#include "schemes/common/SchemeContainer.h"

#include <cstdint>

class THICounter;
class THIMemory;
class THITimer;

class TTickerScheme : public TSchemeContainer
{
  protected:
    struct TickerSettings
    {
        int32_t interval;    // ms
        int32_t maximum;     // the counter's maximum before the first tick
        int32_t step;        // the counter's step
        int32_t partLength;  // characters of the visible part
        int32_t scrollAbove; // the timer runs while the text is longer than this
    };

    // Makes the elements; `part` receives each tick's visible part.
    void buildTicker(const TickerSettings &settings, const TEventPoint &part);
    // The input for a new text: stores it, starts or stops the timer, puts the counter back to its
    // minimum, then passes the text on to `shown`.
    TEventPoint newText(const TEventPoint &shown);

    THIMemory *m_text = nullptr;
    THITimer *m_timer = nullptr;
    THICounter *m_counter = nullptr;
    int32_t m_scrollAbove = 0;
};
