// SPDX-License-Identifier: GPL-3.0-or-later
// The check marks of the tray menu's switch items: each state value becomes the pair (item number,
// checked) for THIXPMenus::doCheck; checked when the value is 1.
#pragma once

#include "schemes/common/SchemeContainer.h"

#include <cstdint>

class QObject;
class TMultiParent;

class TrayMenuChecks : public TSchemeContainer
{
    Q_GADGET
  public:
    // Dynamic PS on, dynamic RT on, the TP flag, the TA flag.
    enum Input : uint16_t {
        DynamicPsState = 0,
        DynamicRtState = 1,
        TpState = 2,
        TaState = 3,
        InputCount = 4
    };
    Q_ENUM(Input)
    enum Event : uint16_t { ItemChecked = 0, EventCount = 1 };
    Q_ENUM(Event)

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    explicit TrayMenuChecks(TMultiParent *element);
};
