// SPDX-License-Identifier: GPL-3.0-or-later
// The piece of the now-playing title that "%NPFile%" stands for in the dynamic PS: 8 characters that
// scroll one character at a time or page eight at a time, one step per tick of the window timer.
//
// The counter: value, minimum, maximum, step; it starts at value 0, minimum 0, maximum 64, step 1. Each
// tick adds the step (past the maximum it goes back to the minimum), cuts 8 characters from position
// value (1-based; a value of 0 or less starts at position 1 and shortens the piece by 1 - value), and
// sets the maximum to the title's length. While the title is empty the piece stays as it was.
#pragma once

#include "runtime/TDebug.h"
#include "runtime/TEventPoint.h"

#include <QByteArray>

class TNowPlayingWindow : public TDebug
{
  public:
    static constexpr int WindowLength = 8;
    static constexpr int ScrollStepMs = 100;
    static constexpr int PageStepMs = 500;

    // One step of the window.
    void doTick(TData &data, uint16_t index);
    // Back to the minimum; nothing is cut.
    void doReset(TData &data, uint16_t index);
    // Scrolling (minimum 0, step 1) and paging (minimum -7, step 8). The value is the up-down position;
    // continues to Interval with the window timer's interval (position x 100 ms or x 500 ms).
    void doScrollMode(TData &data, uint16_t index);
    void doPageMode(TData &data, uint16_t index);
    // The current piece.
    void getWindow(TData &data, uint16_t index);

    int32_t value() const { return m_value; }

    TEventPoint onInterval;
    // The now-playing title.
    TEventPoint dtText;

  private:
    int32_t m_value = 0;
    int32_t m_min = 0;
    int32_t m_max = 64;
    int32_t m_step = 1;
    QByteArray m_window;
};
