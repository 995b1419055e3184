// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/TlsServer.h"

#include "remote/ConnectionGuard.h"
#include "remote/HttpWriter.h"
#include "remote/RemoteRefusals.h"
#include "remote/SocketWatch.h"

#include <QSslCipher>
#include <QSslSocket>
#include <QTimer>

TlsServer::TlsServer(QSslConfiguration config, QObject *parent)
    : QTcpServer(parent), m_config(ForwardSecret(std::move(config)))
{
}

QSslConfiguration TlsServer::ForwardSecret(QSslConfiguration config)
{
    QList<QSslCipher> ciphers;
    for (const QSslCipher &cipher : QSslConfiguration::supportedCiphers()) {
        const QString name = cipher.name();
        const bool aead = name.contains(QLatin1String("-GCM-")) || name.contains(QLatin1String("CHACHA20"));
        if (cipher.protocol() == QSsl::TlsV1_3 || (name.startsWith(QLatin1String("ECDHE-")) && aead))
            ciphers.append(cipher);
    }
    config.setProtocol(QSsl::TlsV1_2OrLater);
    config.setCiphers(ciphers);
    return config;
}

void TlsServer::incomingConnection(qintptr handle)
{
    auto *socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(handle)) {
        delete socket;
        return;
    }
    socket->setReadBufferSize(SocketWatch::ReadBufferBytes);
    socket->setSslConfiguration(m_config);
    const QByteArray group = ConnectionGuard::AddressGroup(socket->peerAddress());
    makeRoom(group);
    m_handshakes.append({socket, group});
    connect(socket, &QSslSocket::readyRead, this, [this, socket] { firstBytes(socket); });
    connect(socket, &QSslSocket::encrypted, this, [this, socket] {
        forget(socket);
        socket->disconnect(this);
        addPendingConnection(socket);
    });
    connect(socket, &QAbstractSocket::disconnected, this, [this, socket] {
        forget(socket);
        socket->deleteLater();
    });
    QTimer::singleShot(HandshakeMs, socket, [this, socket] {
        if (!socket->isEncrypted())
            drop(socket, QStringLiteral("not through its TLS handshake within %1 s").arg(HandshakeMs / 1000));
    });
}

// A TLS client speaks first with a handshake record; an HTTP client with a method name.
void TlsServer::firstBytes(QSslSocket *socket)
{
    char first = 0;
    if (socket->mode() != QSslSocket::UnencryptedMode || socket->peek(&first, 1) != 1) return;
    disconnect(socket, &QSslSocket::readyRead, this, nullptr);
    if (first >= 'A' && first <= 'Z') return answerPlainHttp(socket);
    socket->startServerEncryption();
}

void TlsServer::answerPlainHttp(QSslSocket *socket)
{
    forget(socket);
    QString host = socket->localAddress().toString();
    if (host.contains(QLatin1Char(':'))) host = QLatin1Char('[') + host + QLatin1Char(']');
    const QString url = QStringLiteral("https://%1:%2/").arg(host).arg(socket->localPort());
    RemoteRefusals::Note("answered plain HTTP on the HTTPS port", socket->peerAddress().toString());
    GateReply reply;
    reply.status = 400;
    reply.contentType = "text/plain; charset=utf-8";
    reply.body = QStringLiteral("This port serves HTTPS only: open %1\n").arg(url).toUtf8();
    HttpWriter::Send(socket, reply, true);
    QTimer::singleShot(SocketWatch::IdleMs, socket, &QTcpSocket::abort);
}

void TlsServer::makeRoom(const QByteArray &group)
{
    const auto own = std::count_if(m_handshakes.cbegin(), m_handshakes.cend(),
                                   [&](const Handshake &handshake) { return handshake.group == group; });
    if (own >= MaxHandshakesPerAddress) {
        const auto oldest =
            std::find_if(m_handshakes.cbegin(), m_handshakes.cend(),
                         [&](const Handshake &handshake) { return handshake.group == group; });
        drop(oldest->socket, QStringLiteral("%1 of its connections in their TLS handshake").arg(own));
    } else if (m_handshakes.size() >= MaxHandshakes) {
        drop(m_handshakes.front().socket,
             QStringLiteral("%1 connections in their TLS handshake").arg(MaxHandshakes));
    }
}

void TlsServer::drop(QSslSocket *socket, const QString &why)
{
    forget(socket);
    RemoteRefusals::Note("dropped a connection", socket->peerAddress().toString() + QStringLiteral(": ") + why);
    socket->abort();
    socket->deleteLater();
}

void TlsServer::forget(QSslSocket *socket)
{
    m_handshakes.removeIf([&](const Handshake &handshake) { return handshake.socket == socket; });
}
