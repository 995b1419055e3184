// SPDX-License-Identifier: GPL-3.0-or-later
// The paged PS panel of the RDS settings page: up to ten 8-character pages the encoder shows in turn, the
// change interval and "Send PS" (the PS command, then the DS command 300 ms later).
#pragma once

#include "schemes/rds/PsPanelScheme.h"

class PagedPsPanel : public TPsPanelScheme
{
  public:
    static constexpr int PageCount = 10;

    // Input 4: 1 shows pages 7 to 10, 0 hides them (their texts stay).
    static constexpr Input ShowPagesSevenToTen = ModelInput;

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    PagedPsPanel(TMultiParent *element, QObject *parentControl);
};
