// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/SocketWatch.h"

#include "remote/GateCommands.h"
#include "remote/HttpWriter.h"
#include "remote/RemoteRefusals.h"

#include <QTcpSocket>

namespace {
// Whatever its framing, the parser never needs more than this for one request.
constexpr qint64 MaxParserHold = HttpLimiter::MaxHeadBytes + HttpLimiter::MaxBodyBytes + 1024;

std::pair<int, QString> Refusal(HttpLimiter::Verdict verdict)
{
    switch (verdict) {
    case HttpLimiter::Verdict::HeadTooLarge:
        return {431, QStringLiteral("request headers over 16 KiB or over 100 header fields")};
    case HttpLimiter::Verdict::BodyTooLarge:
        return {413, QStringLiteral("request body over 16 KiB")};
    case HttpLimiter::Verdict::Upgrade:
        return {400, QStringLiteral("WebSocket and other upgrades are not served")};
    default:
        return {400, QStringLiteral("bad request framing (chunked, a malformed length, or a header line "
                                    "without a name and colon)")};
    }
}
} // namespace

SocketWatch::SocketWatch(QTcpSocket *socket, std::function<void(SocketWatch *)> onGone)
    : QObject(socket), m_socket(socket), m_onGone(std::move(onGone))
{
    m_clock.start();
    socket->setReadBufferSize(ReadBufferBytes);
    // Answers to pipelined requests go out at once, not after the acknowledgement of the one before.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &SocketWatch::expire);
    connect(socket, &QTcpSocket::readyRead, this, &SocketWatch::beforeParser);
    m_wait = Wait::Request; // so that rearm() starts the idle wait
    rearm();
    // Bytes that came with the connection (a TLS handshake may bring the first request along).
    if (socket->bytesAvailable() > 0) beforeParser();
}

SocketWatch::~SocketWatch()
{
    if (m_onGone) m_onGone(this);
}

SocketWatch *SocketWatch::Of(QTcpSocket *socket)
{
    return socket ? socket->findChild<SocketWatch *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void SocketWatch::followParser()
{
    if (!serving()) return;
    connect(m_socket, &QTcpSocket::readyRead, this, &SocketWatch::afterParser);
    // The parser has not been told of bytes that were there before it was connected.
    if (m_socket->bytesAvailable() > 0)
        QMetaObject::invokeMethod(
            m_socket, [socket = m_socket] { emit socket->readyRead(); }, Qt::QueuedConnection);
}

void SocketWatch::beforeParser()
{
    // What is in the buffer beyond m_seen came since the watch's last turn; the rest was looked at.
    const qint64 available = m_socket->bytesAvailable();
    if (available <= m_seen) return;
    const HttpLimiter::Verdict verdict =
        m_limiter.feed(QByteArrayView(m_socket->peek(available)).sliced(m_seen));
    m_seen = available;
    if (verdict != HttpLimiter::Verdict::Fine) {
        const auto [status, why] = Refusal(verdict);
        return refuse(status, why);
    }
    if (m_limiter.waiting() + qsizetype(m_answers.size()) > MaxPipelined)
        return refuse(429,
                      QStringLiteral("more than %1 requests sent ahead of their answers").arg(MaxPipelined));
    rearm();
}

void SocketWatch::afterParser()
{
    if (!serving()) return;
    const qint64 available = m_socket->bytesAvailable();
    m_parserHolds = m_handedOver ? 0 : m_parserHolds + (m_seen - available);
    m_handedOver = false;
    m_seen = available;
    if (m_parserHolds > MaxParserHold) refuse(400, QStringLiteral("request framing not understood"));
}

int SocketWatch::openAnswer()
{
    m_handedOver = true;
    m_answers.push_back(Answer{m_limiter.take().closeAfter, std::nullopt});
    rearm();
    return m_firstTicket + int(m_answers.size()) - 1;
}

void SocketWatch::answer(int ticket, const GateReply &reply)
{
    if (m_wait == Wait::Streaming) return;
    const qsizetype index = ticket - m_firstTicket;
    if (index < 0 || index >= qsizetype(m_answers.size())) return;
    m_answers[size_t(index)].reply = reply;
    while (!m_answers.empty() && m_answers.front().reply) {
        const Answer next = std::move(m_answers.front());
        m_answers.pop_front();
        ++m_firstTicket;
        ++m_answered;
        if (next.reply->stream.on) return startStream(*next.reply);
        if (next.closeAfter) stopReading();
        HttpWriter::Send(m_socket, *next.reply, next.closeAfter);
        if (next.closeAfter) return;
    }
    rearm();
}

// The stream's head goes out and the connection belongs to the stream from now on: nothing more the
// client sends is read (the socket's buffer bounds what is kept of it) and no deadline applies; the
// stream's keeper ends it.
void SocketWatch::startStream(const GateReply &head)
{
    m_wait = Wait::Streaming;
    m_timer.stop();
    m_answers.clear();
    disconnect(m_socket, &QTcpSocket::readyRead, nullptr, nullptr);
    HttpWriter::Send(m_socket, head, false);
    if (head.stream.opened) head.stream.opened();
}

void SocketWatch::close()
{
    stopReading();
    m_socket->disconnectFromHost();
}

void SocketWatch::refuse(int status, const QString &why)
{
    stopReading();
    RemoteRefusals::Note("refused a request", QStringLiteral("%1 to %2: %3").arg(status).arg(peer(), why));
    HttpWriter::Send(m_socket, GateCommands::Refusal(status, why), true);
}

// Nothing more of this client reaches the parser; a client that does not take what is written is not
// waited for long.
void SocketWatch::stopReading()
{
    m_wait = Wait::Closing;
    m_timer.stop();
    m_answers.clear();
    disconnect(m_socket, &QTcpSocket::readyRead, nullptr, nullptr);
    QTimer::singleShot(IdleMs, m_socket, &QTcpSocket::abort);
}

// The one deadline that applies: a request under way must be whole within RequestMs of its first byte
// (the next pipelined one gets its own), an idle connection is closed after IdleMs, none while an
// answer is owed.
void SocketWatch::rearm()
{
    if (!serving()) return;
    const Wait wait = !m_limiter.atBoundary() ? Wait::Request : m_answers.empty() ? Wait::Idle : Wait::Answer;
    const bool nextRequest = wait == Wait::Request && m_limiter.headsEnded() != m_requestsEnded;
    if (wait == m_wait && !nextRequest) return;
    m_wait = wait;
    m_requestsEnded = m_limiter.headsEnded();
    if (wait == Wait::Answer) return m_timer.stop();
    if (wait == Wait::Idle) m_idleSince = m_clock.elapsed();
    m_timer.start(wait == Wait::Idle ? IdleMs : RequestMs);
}

void SocketWatch::expire()
{
    if (m_wait == Wait::Request)
        RemoteRefusals::Note("cut off a slow request",
                             QStringLiteral("%1: not whole within %2 s").arg(peer()).arg(RequestMs / 1000));
    m_wait = Wait::Closing;
    m_socket->abort();
}

QString SocketWatch::peer() const
{
    return m_socket->peerAddress().toString();
}
