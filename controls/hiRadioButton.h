// SPDX-License-Identifier: GPL-3.0-or-later
// A radio button with its caption. The radio buttons of one parent form one group: ticking one clears
// the others (which fire nothing). A ticked radio button cannot be cleared by doCheck 0; it stays ticked
// and onCheck reports 1. See TCheckControl for the inputs and outputs.
#pragma once

#include "controls/CheckControl.h"

class THIRadioButton : public TCheckControl
{
  public:
    THIRadioButton(QWidget *parent, int left, int top, int width, int height, const QByteArray &caption = {});
};
