// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiMailSlot_Server.h"

#include "shared/LocalSlot.h"
#include "shared/LocalSocket.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <unistd.h>

THIMailSlot_Server::THIMailSlot_Server() = default;

THIMailSlot_Server::~THIMailSlot_Server()
{
    // Closing removes the socket file; only then may the next owner take the lock.
    m_server.reset();
    m_lock.release();
}

void THIMailSlot_Server::doCreateSlot(TData &data, uint16_t)
{
    if (m_server) return;
    switch (openSlot()) {
    case Opened:
        return ContinueWithInteger(data, onSlotCreated, 1);
    case Taken:
        return ContinueWithInteger(data, onSlotCreated, 0);
    case Unavailable:
        return;
    }
}

THIMailSlot_Server::Opening THIMailSlot_Server::openSlot()
{
    const QString path = LocalSlotPath(SlotName);
    const auto unavailable = [&](const char *reason) {
        qWarning("quiven: the single-instance slot \"%s\" cannot be made (%s%s%s); going on without it, "
                 "so a second start of the program is not stopped",
                 SlotName.constData(), qPrintable(path), path.isEmpty() ? "" : ": ", reason);
        return Unavailable;
    };
    if (path.isEmpty()) return unavailable("no private runtime folder");
    switch (m_lock.tryAcquire(LocalSlotLockPath(path))) {
    case FileLock::Busy:
        return Taken;
    case FileLock::Unavailable:
        return unavailable(std::strerror(errno));
    case FileLock::Acquired:
        break;
    }
    // Holding the lock means no live owner: a socket file still there was left by one that crashed.
    // The lock, not bind(), decides ownership, and a live owner's lock is never taken.
    ::unlink(QFile::encodeName(path).constData());
    auto server = std::make_unique<LocalSocketServer>(
        ReceiveBufferSize, [this](const QByteArray &text) { FireString(onMessageReceived, text); });
    if (!server->listen(path)) {
        const char *reason = std::strerror(errno);
        m_lock.release();
        return unavailable(reason);
    }
    m_server = std::move(server);
    return Opened;
}
