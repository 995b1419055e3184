// SPDX-License-Identifier: GPL-3.0-or-later
// Acts on one of the program's top-level windows, named by its handle. (Uses Qt Widgets.)
#pragma once

#include "runtime/TEventPoint.h"

class THIWinTools : public TDebug
{
  public:
    TEventPoint dtHandle;

    // Shows the window (restoring it when minimised), raises it and activates it.
    void doBringToForeground(TData &data, uint16_t index);
    // Move the window's left or top edge to the value (screen pixels), keeping its size, its place in
    // the stacking order and the active window as they are.
    void doSetLeft(TData &data, uint16_t index);
    void doSetTop(TData &data, uint16_t index);

    // Value handlers: the window's left and top edges (screen pixels), 0 when there is no such window.
    void getLeft(TData &data, uint16_t index);
    void getTop(TData &data, uint16_t index);
};
