// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the number of client connections at most 64: a connection beyond that is answered "503" and
// closed before the HTTP parser sees it; every one taken gets a SocketWatch. GuardedServer hands each
// accepted connection to adopt().
#pragma once

#include <memory>

class QTcpSocket;

class ConnectionGuard
{
  public:
    static constexpr int MaxConnections = 64;

    // True when `socket` may be served (it is watched from now on); false when it was refused and closed.
    bool adopt(QTcpSocket *socket);
    int count() const { return *m_count; }

  private:
    // Shared with the watches, which may outlive the guard when everything is torn down.
    std::shared_ptr<int> m_count = std::make_shared<int>(0);
};
