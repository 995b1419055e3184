// SPDX-License-Identifier: GPL-3.0-or-later
// A picture drawn by code whenever its area is painted, where a kept picture would hold its pixels for the
// window's life: nothing is stored between paints, and the drawing is as sharp as the screen's scale.
// Mouse presses pass through to the window beneath, as on a picture. Shown and hidden with doVisible,
// doShow and doHide (of the base).
#pragma once

#include "controls/Win.h"

#include <functional>

class QPainter;

class TPaintedArea : public TWin
{
  public:
    // Draws the area in its own coordinates (0, 0 is its top left corner).
    using Painter = std::function<void(QPainter &)>;

    TPaintedArea(QWidget *parent, int left, int top, int width, int height, Painter paint);
};
