#include "elements/hiMailSlot_Server.h"

#include "platform/LocalSlot.h"
#include "platform/LocalSocket.h"

#include <QFile>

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
    ContinueWithInteger(data, onSlotCreated, openSlot() ? 1 : 0);
}

bool THIMailSlot_Server::openSlot()
{
    const QString path = LocalSlotPath(SlotName);
    if (path.isEmpty() || !m_lock.tryAcquire(LocalSlotLockPath(path))) return false;
    // Holding the lock means no live owner: a socket file still there was left by one that crashed.
    // The lock, not bind(), decides ownership, and a live owner's lock is never taken.
    ::unlink(QFile::encodeName(path).constData());
    auto server = std::make_unique<LocalSocketServer>(
        ReceiveBufferSize, [this](const QByteArray &text) { FireString(onMessageReceived, text); });
    if (!server->listen(path)) {
        m_lock.release();
        return false;
    }
    m_server = std::move(server);
    return true;
}
