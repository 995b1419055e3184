// SPDX-License-Identifier: GPL-3.0-or-later
// A panel: an opaque area that holds other controls (their parent is widget()), filled with the window
// colour or a vertical gradient. Pages stacked at one place come to the front with doBringToFront.
#pragma once

#include "controls/Win.h"

class THIPanelRush : public TWin
{
  public:
    THIPanelRush(QWidget *parent, int left, int top, int width, int height, const QByteArray &caption = {});

    // Property: fills the panel with a gradient from the top colour to the bottom colour (0x00BBGGRR).
    void setGradient(int32_t topColor, int32_t bottomColor);
};
