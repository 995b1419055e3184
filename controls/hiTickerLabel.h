// SPDX-License-Identifier: GPL-3.0-or-later
// A label for a text that moves a character at a time through a longer one ("RT: " and 45 characters of
// a radio text, a step every 400 ms): it is laid out and drawn several times a second for as long as the
// program runs. It draws with the font's shaping left out where the script does not need it
// (QFont::PreferNoShaping): Latin, Cyrillic and Greek text then skips kerning and ligatures, which cost
// more than drawing the glyphs and, in a moving text, only make letters change form as the window passes
// ("ffl" is one glyph, "fl" two). Fonts given later keep the strategy (they are made from the label's own).
#pragma once

#include "controls/hiLabel.h"

class THITickerLabel : public THILabel
{
  public:
    THITickerLabel(QWidget *parent, int left, int top, int width, int height, const QByteArray &caption = {});
};
