// SPDX-License-Identifier: GPL-3.0-or-later
// The single-instance guard, a sub-scheme of the main window. The first instance keeps the slot
// "Quiven" open; a later one posts an empty message to it, brings its own windows titled "Fform" to the
// foreground and reports itself. Where no slot can be made at all, the check ends there (the slot
// element logs why) and the program runs without the guard.
#pragma once

#include "schemes/common/SchemeContainer.h"

#include <cstdint>

class QObject;

class SingleInstanceGuard : public TSchemeContainer
{
    Q_GADGET
  public:
    enum Input : uint16_t { Check = 0, InputCount = 1 };
    Q_ENUM(Input)
    // MessageArrived: a message arrived in this instance's slot (value: the message text);
    // SecondInstance: this instance is a second one and should close.
    enum Event : uint16_t { MessageArrived = 0, SecondInstance = 1, EventCount = 2 };
    Q_ENUM(Event)

    explicit SingleInstanceGuard(TMultiParent *element);

    // The creation routine for THIMultiElement (EventCount outputs, no data points).
    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);
};
