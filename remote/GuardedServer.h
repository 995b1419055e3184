// SPDX-License-Identifier: GPL-3.0-or-later
// A TCP or TLS server (QTcpServer, TlsServer) whose accepted connections pass the ConnectionGuard
// before the HTTP server takes them: the HTTP server asks for each through nextPendingConnection(), and
// connects its handlers to it before it asks for the next, so the connection's SocketWatch then follows
// them.
#pragma once

#include "remote/ConnectionGuard.h"
#include "remote/SocketWatch.h"

#include <QPointer>
#include <QTcpSocket>

template <class Server> class GuardedServer final : public Server
{
  public:
    template <class... Args>
    GuardedServer(ConnectionGuard *guard, Args &&...args)
        : Server(std::forward<Args>(args)...), m_guard(guard)
    {
    }

    QTcpSocket *nextPendingConnection() override
    {
        if (SocketWatch *watch = SocketWatch::Of(m_handedOut)) watch->followParser();
        m_handedOut = nullptr;
        while (QTcpSocket *socket = Server::nextPendingConnection())
            if (m_guard->adopt(socket)) return m_handedOut = socket;
        return nullptr;
    }

  private:
    ConnectionGuard *m_guard;
    QPointer<QTcpSocket> m_handedOut;
};
