// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/ConnectionGuard.h"

#include "remote/AddressGroup.h"
#include "remote/GateCommands.h"
#include "remote/HttpWriter.h"
#include "remote/RemoteRefusals.h"
#include "remote/SocketWatch.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

QByteArray ConnectionGuard::AddressGroup(const QHostAddress &address)
{
    return ::AddressGroup(address).toLatin1();
}

bool ConnectionGuard::adopt(QTcpSocket *socket)
{
    const QByteArray group = AddressGroup(socket->peerAddress());
    if (!makeRoom(group)) {
        RemoteRefusals::Note("refused a connection", QStringLiteral("503 to %1: %2 connections open")
                                                     .arg(socket->peerAddress().toString())
                                                     .arg(m_table->size()));
        socket->setReadBufferSize(1024);
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        HttpWriter::Send(socket, GateCommands::Refusal(503, QStringLiteral("too many connections")), true);
        if (socket->state() == QAbstractSocket::UnconnectedState)
            socket->deleteLater();
        else
            QTimer::singleShot(SocketWatch::IdleMs, socket, &QTcpSocket::abort);
        return false;
    }
    auto *watch = new SocketWatch(socket, [table = std::weak_ptr<Table>(m_table)](SocketWatch *gone) {
        if (const auto alive = table.lock()) Forget(alive.get(), gone);
    });
    m_table->append({watch, group});
    return true;
}

bool ConnectionGuard::makeRoom(const QByteArray &group)
{
    const auto held = std::count_if(m_table->cbegin(), m_table->cend(),
                                    [&](const Entry &entry) { return entry.group == group; });
    const bool overShare = held >= MaxPerAddress;
    const qsizetype limit = held == 0 ? MaxConnections : MaxConnections - KeptForNewAddresses;
    if (!overShare && m_table->size() < limit) return true;
    SocketWatch *idle = idlest(overShare ? group : QByteArray());
    if (!idle) return false;
    Forget(m_table.get(), idle);
    idle->close();
    return true;
}

SocketWatch *ConnectionGuard::idlest(const QByteArray &group) const
{
    SocketWatch *found = nullptr;
    for (const Entry &entry : *m_table)
        if (entry.watch->idle() && (group.isEmpty() || entry.group == group) &&
            (!found || entry.watch->idleSince() < found->idleSince()))
            found = entry.watch;
    return found;
}

void ConnectionGuard::Forget(Table *table, SocketWatch *watch)
{
    table->removeIf([&](const Entry &entry) { return entry.watch == watch; });
}
