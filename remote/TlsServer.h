// SPDX-License-Identifier: GPL-3.0-or-later
// The HTTPS listener. It takes every connection (it never stops accepting), looks at the first bytes: a
// plain HTTP request is answered with a short text naming the https address, anything else goes through
// the TLS handshake (TLS 1.2 with forward-secret AEAD suites only, or TLS 1.3). At most MaxHandshakes
// connections are in their handshake at once, MaxHandshakesPerAddress from one address: a new one takes
// the place of the oldest; one not through within HandshakeMs is closed. Connections through their
// handshake become pending connections, as QTcpServer's do.
#pragma once

#include <QList>
#include <QSslConfiguration>
#include <QTcpServer>

class QSslSocket;

class TlsServer : public QTcpServer
{
    Q_OBJECT
  public:
    static constexpr int MaxHandshakes = 32, MaxHandshakesPerAddress = 8, HandshakeMs = 10000;

    TlsServer(QSslConfiguration config, QObject *parent = nullptr);
    // `config` restricted to TLS 1.2 or later with ECDHE key exchange and AES-GCM or ChaCha20-Poly1305.
    static QSslConfiguration ForwardSecret(QSslConfiguration config);

  protected:
    void incomingConnection(qintptr handle) override;

  private:
    struct Handshake
    {
        QSslSocket *socket;
        QByteArray group;
    };

    void firstBytes(QSslSocket *socket);
    void answerPlainHttp(QSslSocket *socket);
    void makeRoom(const QByteArray &group);
    void drop(QSslSocket *socket, const QString &why);
    void forget(QSslSocket *socket);

    QSslConfiguration m_config;
    // Oldest first.
    QList<Handshake> m_handshakes;
};
