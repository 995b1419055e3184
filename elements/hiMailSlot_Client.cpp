// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiMailSlot_Client.h"

#include "runtime/Read.h"
#include "shared/LocalSlot.h"
#include "shared/LocalSocket.h"

namespace {
// A local socket connects or fails at once; the wait only bounds a peer that stopped reading.
constexpr int WaitMs = 5000;
} // namespace

void THIMailSlot_Client::doSendSlotMessage(TData &data, uint16_t)
{
    const QByteArray text = ReadString(data, TEventPoint());
    const QString path = LocalSlotPath(SlotName);
    const bool sent = !path.isEmpty() && SendLocalSocketMessage(path, text, WaitMs);
    ContinueWithInteger(data, onSlotMessageSent, sent ? 1 : 0);
}
