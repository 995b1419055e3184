// SPDX-License-Identifier: GPL-3.0-or-later
// The scrolling PS panel of the RDS settings page: a text the encoder scrolls through the 8-character PS,
// the rolling mode, the change interval and "Send PS" (the PS command, then the DS command 300 ms later).
#pragma once

#include "schemes/rds/PsPanelScheme.h"

class ScrollingPsPanel : public TPsPanelScheme
{
  public:
    // Input 4: 0, the text may have 56 characters; 1, 24.
    static constexpr Input ShortScrollingText = ModelInput;

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    ScrollingPsPanel(TMultiParent *element, QObject *parentControl);
};
