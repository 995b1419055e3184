// SPDX-License-Identifier: GPL-3.0-or-later
// A TCP or TLS server (QTcpServer, QSslServer) whose accepted connections pass the ConnectionGuard
// before the HTTP server takes them: the HTTP server asks for each through nextPendingConnection().
#pragma once

#include "remote/ConnectionGuard.h"

#include <QTcpSocket>

template <class Server>
class GuardedServer final : public Server
{
  public:
    GuardedServer(ConnectionGuard *guard, QObject *parent) : Server(parent), m_guard(guard) {}

    QTcpSocket *nextPendingConnection() override
    {
        while (QTcpSocket *socket = Server::nextPendingConnection())
            if (m_guard->adopt(socket)) return socket;
        return nullptr;
    }

  private:
    ConnectionGuard *m_guard;
};
