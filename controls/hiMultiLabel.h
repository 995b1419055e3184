// SPDX-License-Identifier: GPL-3.0-or-later
// A multi-line label: the text starts at the top left, breaks at "\r\n" and wraps at the right edge.
#pragma once

#include "controls/hiLabel.h"

class THIMultiLabel : public THILabel
{
  public:
    THIMultiLabel(QWidget *parent, int left, int top, int width, int height, const QByteArray &caption = {});
};
