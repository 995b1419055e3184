// SPDX-License-Identifier: GPL-3.0-or-later
// Guards one client connection around the HTTP parser. It sees every byte the client sends before the
// parser does, each byte once (HttpLimiter), and ends the connection with a refusal when a request goes
// over the limits, when more than MaxPipelined requests wait for their answers, or when the parser holds
// more of one request than the limits allow (whatever the framing). It keeps the answers in the order of
// the requests, ends the connection after an answer to HTTP/1.0 or "Connection: close", and closes a
// connection whose request is not whole within RequestMs of its first byte or that stays idle IdleMs. An
// answer that opens a status stream ends the reading: the connection is the stream's from then on.
// Lives as a child of the socket; tells its owner when it goes.
#pragma once

#include "remote/HttpExchange.h"
#include "remote/HttpLimiter.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>
#include <optional>

class QTcpSocket;

class SocketWatch : public QObject
{
    Q_OBJECT
  public:
    static constexpr int IdleMs = 10000, RequestMs = 10000;
    static constexpr qsizetype MaxPipelined = 32;
    // What the socket reads ahead of the parser; the rest waits in the system's buffers.
    static constexpr qint64 ReadBufferBytes = 64 * 1024;

    // Must be made before anything else connects to the socket's readyRead.
    SocketWatch(QTcpSocket *socket, std::function<void(SocketWatch *)> onGone);
    ~SocketWatch() override;
    // The watch of `socket`, null when it has none.
    static SocketWatch *Of(QTcpSocket *socket);

    // Once the HTTP server has connected its own handler: the watch then also runs after the parser.
    void followParser();
    // The parser hands over the next request: the ticket of its answer.
    int openAnswer();
    // The answer of `ticket`; answers go out in the order of their tickets.
    void answer(int ticket, const GateReply &reply);

    // Kept alive between requests after at least one answer, with no answer owed: the connection may be
    // closed to make room. (A connection that has not had an answer yet waits for its first request, with
    // its deadline.)
    bool idle() const { return m_wait == Wait::Idle && m_answered > 0; }
    qint64 idleSince() const { return m_idleSince; }
    bool streaming() const { return m_wait == Wait::Streaming; }
    // Closes an idle connection.
    void close();

  private:
    enum class Wait { Idle, Request, Answer, Closing, Streaming };
    struct Answer
    {
        bool closeAfter = false;
        std::optional<GateReply> reply;
    };

    void beforeParser();
    void afterParser();
    // Still reading and answering requests: neither closing nor handed over to a stream.
    bool serving() const { return m_wait != Wait::Closing && m_wait != Wait::Streaming; }
    void refuse(int status, const QString &why);
    void startStream(const GateReply &head);
    void stopReading();
    void rearm();
    void expire();
    QString peer() const;

    QTcpSocket *m_socket;
    std::function<void(SocketWatch *)> m_onGone;
    HttpLimiter m_limiter;
    // Bytes in the socket's buffer the limiter has seen (all of them, after each of the watch's turns).
    qint64 m_seen = 0;
    // Bytes the parser took since it last handed over a request.
    qint64 m_parserHolds = 0;
    bool m_handedOver = false;
    std::deque<Answer> m_answers;
    int m_firstTicket = 0;
    qint64 m_answered = 0;
    Wait m_wait = Wait::Closing;
    qint64 m_requestsEnded = 0;
    qint64 m_idleSince = 0;
    QElapsedTimer m_clock;
    QTimer m_timer;
};
