// SPDX-License-Identifier: GPL-3.0-or-later
// The enabled state of the tray menu's items that need the link: all of them are switched off at
// start-up and by a disconnect, and on by a connect, as pairs (item number, enabled) for
// THIXPMenus::doEnable. "Show" and "Exit" are never touched.
#pragma once

#include "schemes/common/SchemeContainer.h"

#include <cstdint>

class QObject;
class TMultiParent;

class TrayMenuEnabler : public TSchemeContainer
{
    Q_GADGET
  public:
    enum Input : uint16_t { ConnectStarted = 0, DisconnectStarted = 1, StartUp = 2, InputCount = 3 };
    Q_ENUM(Input)
    enum Event : uint16_t { ItemEnabled = 0, EventCount = 1 };
    Q_ENUM(Event)

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    explicit TrayMenuEnabler(TMultiParent *element);
};
