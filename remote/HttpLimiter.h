// SPDX-License-Identifier: GPL-3.0-or-later
// Watches the bytes a client sends, ahead of the HTTP parser, and says when a request goes over the
// limits: a head (request line and headers) over 16 KiB, a declared body over 16 KiB, or a body without
// a length (chunked transfer) or with a malformed one. Pipelined requests are followed one after another.
// Memory stays bounded: at most one head is kept.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

class HttpLimiter
{
  public:
    static constexpr qsizetype MaxHeadBytes = 16 * 1024;
    static constexpr qint64 MaxBodyBytes = 16 * 1024;

    enum class Verdict { Fine, HeadTooLarge, BodyTooLarge, BadFraming };

    // Takes the next bytes of the connection. Once a verdict other than Fine was given, every later call
    // gives it again.
    Verdict feed(QByteArrayView bytes);

  private:
    Verdict endOfHead(qsizetype headEnd);
    Verdict fail(Verdict verdict) { return m_verdict = verdict; }

    QByteArray m_head;
    qint64 m_bodyLeft = 0;
    Verdict m_verdict = Verdict::Fine;
};
