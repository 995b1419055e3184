// SPDX-License-Identifier: GPL-3.0-or-later
// The scrolling PS panel of the RDS settings page: a text the encoder scrolls through the 8-character PS,
// the rolling mode, the change interval and "Send PS" (the PS command, then the DS command 300 ms later).
#pragma once

#include "schemes/rds/PsPanelScheme.h"

class ScrollingPsPanel : public TPsPanelScheme
{
    Q_GADGET
  public:
    // ShortScrollingText: 0, the text may have 56 characters; 1, 24. SendText: the text typed into the
    // field (cut to that length), then "Send PS" pressed.
    enum Input : uint16_t { ShortScrollingText = ModelInput, SendText, InputCount };
    Q_ENUM(Input)

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    ScrollingPsPanel(TMultiParent *element, QObject *parentControl);
};
