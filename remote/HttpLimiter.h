// SPDX-License-Identifier: GPL-3.0-or-later
// Watches the bytes a client sends, ahead of the HTTP parser, and says when a request goes over the
// limits: a head (request line and headers, blank lines before it included) over 16 KiB or with more than
// 100 header fields, a declared body over 16 KiB, a body without a length (chunked transfer) or with a
// malformed one, or a head the parser could frame differently (a header line without a name and colon,
// a folded line): every request it passes is cut where the parser cuts it. An upgrade (WebSocket) is
// refused too. Pipelined requests are followed one after another; each byte is looked at once, and memory
// stays bounded: at most one line of a head is kept, and a few facts of each request whose head ended.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <deque>

class HttpLimiter
{
  public:
    static constexpr qsizetype MaxHeadBytes = 16 * 1024;
    static constexpr qint64 MaxBodyBytes = 16 * 1024;
    // The parser drops every header of a head with more.
    static constexpr int MaxHeaderFields = 100;

    enum class Verdict { Fine, HeadTooLarge, BodyTooLarge, BadFraming, Upgrade };

    // What a request's head says about its connection.
    struct Request
    {
        // HTTP/1.0 (or older), or "Connection: close": the connection ends after the answer.
        bool closeAfter = false;
        qint64 bodyBytes = 0;
    };

    // Takes the next bytes of the connection. Once a verdict other than Fine was given, every later call
    // gives it again.
    Verdict feed(QByteArrayView bytes);
    // The requests whose head has ended, oldest first, until taken.
    qsizetype waiting() const { return qsizetype(m_ended.size()); }
    Request take();
    // How many heads have ended since the connection began.
    qint64 headsEnded() const { return m_headsEnded; }
    // Between requests: nothing of a next one seen yet (not even a blank line).
    bool atBoundary() const { return m_phase == Phase::Gap && m_headBytes == 0; }
    // The body of the request whose head ended last is still coming.
    bool inBody() const { return m_phase == Phase::Body; }

  private:
    enum class Phase { Gap, RequestLine, Headers, Body };

    Verdict takeHeadBytes(QByteArrayView *bytes);
    Verdict endLine();
    Verdict headerLine(QByteArrayView line);
    Verdict endOfHead();
    Verdict fail(Verdict verdict) { return m_verdict = verdict; }

    Phase m_phase = Phase::Gap;
    QByteArray m_line;
    qsizetype m_headBytes = 0;
    int m_fields = 0;
    qint64 m_length = -1;
    bool m_closeAfter = false;
    bool m_upgrade = false;
    qint64 m_bodyLeft = 0;
    std::deque<Request> m_ended;
    qint64 m_headsEnded = 0;
    Verdict m_verdict = Verdict::Fine;
};
