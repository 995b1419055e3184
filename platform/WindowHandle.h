// SPDX-License-Identifier: GPL-3.0-or-later
// Window handles: positive integers that name one of the program's top-level windows for as long as it
// lives. A handle is never given to another window; 0 names no window.
#pragma once

#include <cstdint>

class QWidget;

// The handle of a top-level window, given out on first request.
int32_t HandleOfWindow(QWidget *window);
// The live top-level window with that handle, or nullptr.
QWidget *WindowOfHandle(int32_t handle);
