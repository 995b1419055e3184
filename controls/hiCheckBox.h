// SPDX-License-Identifier: GPL-3.0-or-later
// A check box with its caption (see TCheckControl for its inputs and outputs).
#pragma once

#include "controls/CheckControl.h"

class THICheckBox : public TCheckControl
{
  public:
    THICheckBox(QWidget *parent, int left, int top, int width, int height, const QByteArray &caption = {});
};
