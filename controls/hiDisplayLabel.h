// SPDX-License-Identifier: GPL-3.0-or-later
// A label that shows its text as a display does: as dot-matrix characters or as seven-segment digits,
// in its text colour, as high as its font's size (the font's family is not used). Otherwise a label:
// doText sets the text, getText reads it, the mouse outputs report presses and double clicks.
#pragma once

#include "controls/DisplayText.h"
#include "controls/Win.h"

class THIDisplayLabel : public TWin
{
  public:
    THIDisplayLabel(QWidget *parent, TDisplayText::Style style, int left, int top, int width, int height,
                    const QByteArray &caption = {});

  protected:
    void showText(const QString &text) override;
};
