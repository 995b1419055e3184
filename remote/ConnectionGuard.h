// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the client connections within bounds before the HTTP parser sees them: at most MaxConnections at
// once, at most MaxPerAddress from one address (IPv6 addresses count by their /64), and the last
// KeptForNewAddresses places only for an address that holds none. A connection over a bound takes the
// place of the kept-alive connection idle longest (of its own address when over that address's share);
// when none is idle it is answered "503" and closed. Every connection taken gets a SocketWatch.
// GuardedServer hands each accepted connection to adopt().
#pragma once

#include <QByteArray>
#include <QList>
#include <memory>

class QHostAddress;
class QTcpSocket;
class SocketWatch;

class ConnectionGuard
{
  public:
    static constexpr int MaxConnections = 256, MaxPerAddress = 16, KeptForNewAddresses = 16;

    // The key an address counts under: an IPv4 address itself (IPv4-mapped IPv6 included), the /64 of an
    // IPv6 address.
    static QByteArray AddressGroup(const QHostAddress &address);

    // True when `socket` may be served (it is watched from now on); false when it was refused and closed.
    bool adopt(QTcpSocket *socket);
    int count() const { return int(m_table->size()); }

  private:
    struct Entry
    {
        SocketWatch *watch;
        QByteArray group;
    };
    using Table = QList<Entry>;

    bool makeRoom(const QByteArray &group);
    // The watch idle longest, of `group` unless it is empty; null when none is idle.
    SocketWatch *idlest(const QByteArray &group) const;
    static void Forget(Table *table, SocketWatch *watch);

    // Shared with the watches, which may outlive the guard when everything is torn down.
    std::shared_ptr<Table> m_table = std::make_shared<Table>();
};
