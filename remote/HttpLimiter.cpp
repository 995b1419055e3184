// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/HttpLimiter.h"

#include <QList>

namespace {
// The end of the head: the first empty line, looked for from `from` on (what came before was looked at
// already). Returns the index just past it, -1 when it has not come yet.
qsizetype HeadEnd(const QByteArray &head, qsizetype from)
{
    from = qMax<qsizetype>(0, from - 3);
    const qsizetype crlf = head.indexOf("\r\n\r\n", from);
    const qsizetype lf = head.indexOf("\n\n", from);
    if (crlf < 0 && lf < 0) return -1;
    if (lf < 0 || (crlf >= 0 && crlf < lf)) return crlf + 4;
    return lf + 2;
}
} // namespace

HttpLimiter::Verdict HttpLimiter::feed(QByteArrayView bytes)
{
    while (m_verdict == Verdict::Fine && !bytes.isEmpty()) {
        if (m_bodyLeft > 0) {
            const qsizetype taken = qsizetype(qMin<qint64>(m_bodyLeft, bytes.size()));
            m_bodyLeft -= taken;
            bytes = bytes.sliced(taken);
            continue;
        }
        // Blank lines between requests are no part of a head.
        if (m_head.isEmpty()) {
            while (!bytes.isEmpty() && (bytes.front() == '\r' || bytes.front() == '\n'))
                bytes = bytes.sliced(1);
            if (bytes.isEmpty()) break;
        }
        // Look at no more than the limit allows, plus what finishes a line break split across chunks.
        const qsizetype room = MaxHeadBytes + 4 - m_head.size();
        const qsizetype piece = qMin(room, bytes.size());
        const qsizetype before = m_head.size();
        m_head.append(bytes.first(piece));
        const qsizetype end = HeadEnd(m_head, before);
        if (end < 0) {
            if (m_head.size() > MaxHeadBytes) return fail(Verdict::HeadTooLarge);
            bytes = bytes.sliced(piece);
            continue;
        }
        if (end > MaxHeadBytes) return fail(Verdict::HeadTooLarge);
        bytes = bytes.sliced(end - before);
        if (endOfHead(end) != Verdict::Fine) return m_verdict;
    }
    return m_verdict;
}

HttpLimiter::Verdict HttpLimiter::endOfHead(qsizetype headEnd)
{
    const QList<QByteArray> lines = m_head.left(headEnd).split('\n');
    m_head.clear();
    bool haveLength = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        const qsizetype colon = line.indexOf(':');
        if (colon < 0) continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "transfer-encoding") return fail(Verdict::BadFraming);
        if (name != "content-length") continue;
        bool ok = false;
        const qint64 length = value.toLongLong(&ok);
        if (!ok || length < 0 || value.startsWith('+') || value.startsWith('-')) return fail(Verdict::BadFraming);
        if (haveLength && length != m_bodyLeft) return fail(Verdict::BadFraming);
        if (length > MaxBodyBytes) return fail(Verdict::BodyTooLarge);
        haveLength = true;
        m_bodyLeft = length;
    }
    return m_verdict;
}
