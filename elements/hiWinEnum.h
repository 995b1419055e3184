// SPDX-License-Identifier: GPL-3.0-or-later
// Walks the program's own top-level windows. (Uses Qt Widgets: a Linux program can only walk its own.)
#pragma once

#include "runtime/TEventPoint.h"

class THIWinEnum : public TDebug
{
  public:
    bool VisibleOnly = true;

    TEventPoint onWindowFound;
    TEventPoint onEnumerationDone;

    // Fires `WindowFound` with each window's title, then `EnumerationDone`.
    void doEnumerate(TData &data, uint16_t index);
    // The handle of the window last reported (0 before the first one).
    void getCurrentWindow(TData &data, uint16_t index);

  private:
    int32_t m_current = 0;
};
