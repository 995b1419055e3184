// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/SocketWatch.h"

#include "remote/GateCommands.h"
#include "remote/HttpWriter.h"

#include <QTcpSocket>

SocketWatch::SocketWatch(QTcpSocket *socket, std::function<void()> onGone)
    : QObject(socket), m_socket(socket), m_onGone(std::move(onGone))
{
    m_idle.setSingleShot(true);
    m_idle.setInterval(IdleMs);
    connect(&m_idle, &QTimer::timeout, socket, &QTcpSocket::abort);
    connect(socket, &QTcpSocket::readyRead, this, &SocketWatch::check);
    m_idle.start();
    // Bytes that came with the connection (a TLS handshake may bring the first request along).
    if (socket->bytesAvailable() > 0) check();
}

SocketWatch::~SocketWatch()
{
    if (m_onGone) m_onGone();
}

void SocketWatch::check()
{
    m_idle.start();
    // The parser reads all it is given in its own handler, which runs after this one: what is
    // available now is what came since the last call.
    const HttpLimiter::Verdict verdict = m_limiter.feed(m_socket->peek(m_socket->bytesAvailable()));
    if (verdict != HttpLimiter::Verdict::Fine) cutOff(verdict);
}

void SocketWatch::cutOff(HttpLimiter::Verdict verdict)
{
    // Nothing more of this client reaches the parser.
    disconnect(m_socket, &QTcpSocket::readyRead, nullptr, nullptr);
    int status = 400;
    QString why = QStringLiteral("bad request framing (chunked or malformed length)");
    if (verdict == HttpLimiter::Verdict::HeadTooLarge) {
        status = 431;
        why = QStringLiteral("request headers over 16 KiB");
    } else if (verdict == HttpLimiter::Verdict::BodyTooLarge) {
        status = 413;
        why = QStringLiteral("request body over 16 KiB");
    }
    HttpWriter::Send(m_socket, GateCommands::Refusal(status, why), true);
}
