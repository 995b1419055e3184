// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/ConnectionGuard.h"

#include "remote/GateCommands.h"
#include "remote/HttpWriter.h"
#include "remote/SocketWatch.h"

#include <QTcpSocket>

bool ConnectionGuard::adopt(QTcpSocket *socket)
{
    if (*m_count >= MaxConnections) {
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        HttpWriter::Send(socket, GateCommands::Refusal(503, QStringLiteral("too many connections")), true);
        if (socket->state() == QAbstractSocket::UnconnectedState) socket->deleteLater();
        return false;
    }
    ++*m_count;
    new SocketWatch(socket, [count = std::weak_ptr<int>(m_count)] {
        if (const auto alive = count.lock()) --*alive;
    });
    return true;
}
