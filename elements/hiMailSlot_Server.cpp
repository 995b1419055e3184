#include "elements/hiMailSlot_Server.h"

#include "platform/LocalSlot.h"

#include <QLocalServer>
#include <QLocalSocket>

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
    // The lock, not listen(), decides ownership: with access options Qt moves its socket over any file
    // of that name, a live owner's too.
    QLocalServer::removeServer(path);
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(path)) {
        m_lock.release();
        return false;
    }
    QObject::connect(server.get(), &QLocalServer::newConnection, server.get(), [this] { acceptClients(); });
    m_server = std::move(server);
    return true;
}

void THIMailSlot_Server::acceptClients()
{
    while (QLocalSocket *client = m_server->nextPendingConnection()) {
        // The bytes stay in the socket's buffer until the client closes.
        QObject::connect(client, &QLocalSocket::readyRead, m_server.get(),
                         [this, client] { checkSize(client); });
        QObject::connect(client, &QLocalSocket::disconnected, m_server.get(),
                         [this, client] { finishMessage(client); });
    }
}

void THIMailSlot_Server::checkSize(QLocalSocket *client)
{
    if (client->bytesAvailable() <= ReceiveBufferSize) return;
    client->disconnect(m_server.get());
    client->abort();
    client->deleteLater();
}

void THIMailSlot_Server::finishMessage(QLocalSocket *client)
{
    client->disconnect(m_server.get());
    client->deleteLater();
    const QByteArray text = client->readAll();
    if (text.size() <= ReceiveBufferSize) FireString(onMessageReceived, text);
}
