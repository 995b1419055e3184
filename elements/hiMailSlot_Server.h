// SPDX-License-Identifier: GPL-3.0-or-later
// The receiving side of a named local message slot: the first live owner of a name receives every
// message that others post to it. A message is what one client writes between connecting and closing.
#pragma once

#include "platform/FileLock.h"
#include "runtime/TEventPoint.h"

#include <memory>

class LocalSocketServer;

class THIMailSlot_Server : public TDebug
{
  public:
    THIMailSlot_Server();
    ~THIMailSlot_Server() override;

    // Messages longer than the receive buffer are dropped.
    static constexpr qsizetype ReceiveBufferSize = 65535;

    QByteArray SlotName;

    TEventPoint onSlotCreated;
    TEventPoint onMessageReceived;

    // Opens the slot unless it is open already; `SlotCreated` 1 on success, 0 when the name is taken
    // (a live owner holds it). A slot that cannot be made at all (no private runtime folder, no socket)
    // fires nothing: the failure goes to the log, and the program goes on without the slot.
    void doCreateSlot(TData &data, uint16_t index);

  private:
    enum Opening { Opened, Taken, Unavailable };
    Opening openSlot();

    FileLock m_lock;
    std::unique_ptr<LocalSocketServer> m_server;
};
