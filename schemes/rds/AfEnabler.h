// SPDX-License-Identifier: GPL-3.0-or-later
// Which frequency lists of the AF panel a count of alternative frequencies needs: the local list and AF 1
// from one frequency on, AF n from n frequencies on. Each event carries 1 (enabled) or 0.
#pragma once

#include "schemes/rds/RdsPanelScheme.h"

class AfEnabler : public TRdsPanelScheme
{
    Q_GADGET
  public:
    // The count, 0 to 6 (-1 when none is chosen).
    enum Input : uint16_t { Count = 0, InputCount = 1 };
    Q_ENUM(Input)
    enum Event : uint16_t {
        LocalAndAf1Enabled = 0,
        Af2Enabled = 1,
        Af3Enabled = 2,
        Af4Enabled = 3,
        Af5Enabled = 4,
        Af6Enabled = 5,
        EventCount = 6
    };
    Q_ENUM(Event)

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    explicit AfEnabler(TMultiParent *element);
};
