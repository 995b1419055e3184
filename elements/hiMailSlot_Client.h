// SPDX-License-Identifier: GPL-3.0-or-later
// The sending side of a named local message slot: posts one message to the slot's owner.
#pragma once

#include "runtime/TEventPoint.h"

class THIMailSlot_Client : public TDebug
{
  public:
    QByteArray SlotName;

    TEventPoint onSlotMessageSent;

    // Sends the event's text as one message; `SlotMessageSent` 1 when all of it was written, 0 when the
    // slot could not be reached or the write failed.
    void doSendSlotMessage(TData &data, uint16_t index);
};
