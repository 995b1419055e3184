// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/HttpLimiter.h"

#include <QList>
#include <algorithm>

namespace {
// What the parser skips before a request line.
bool IsGapByte(char c)
{
    return c == '\r' || c == '\n' || c == ' ' || c == '\t' || c == '\v';
}

// A header name as the parser takes it: letters, digits and !#$%&'*+-.^_`|~ only.
bool IsToken(QByteArrayView name)
{
    constexpr QByteArrayView others("!#$%&'*+-.^_`|~");
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), [&](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               others.contains(c);
    });
}

// The version of a request line cut as the parser cuts it ("METHOD SP+ URL SP+ HTTP/x.y"); -1 when the
// parser refuses the line, else major * 10 + minor.
int RequestVersion(QByteArrayView line)
{
    if (line.endsWith('\r')) line.chop(1);
    const auto skipSpaces = [&](qsizetype i) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        return i;
    };
    qsizetype i = line.indexOf(' ');
    if (i < 0) return -1;
    i = skipSpaces(i + 1);
    const qsizetype urlEnd = line.indexOf(' ', i);
    if (urlEnd < 0) return -1;
    i = skipSpaces(urlEnd + 1);
    if (i >= line.size()) return -1;
    const qsizetype end = line.indexOf(' ', i);
    const QByteArrayView protocol = end < 0 ? line.sliced(i) : line.sliced(i, end - i);
    if (protocol.size() != 8 || !protocol.startsWith("HTTP")) return -1;
    return (protocol[5] - '0') * 10 + (protocol[7] - '0');
}

bool AllDigits(QByteArrayView text)
{
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
} // namespace

HttpLimiter::Verdict HttpLimiter::feed(QByteArrayView bytes)
{
    while (m_verdict == Verdict::Fine && !bytes.isEmpty()) {
        switch (m_phase) {
        case Phase::Body: {
            const qsizetype taken = qsizetype(qMin<qint64>(m_bodyLeft, bytes.size()));
            m_bodyLeft -= taken;
            bytes = bytes.sliced(taken);
            if (m_bodyLeft == 0) m_phase = Phase::Gap;
            break;
        }
        case Phase::Gap:
            if (!IsGapByte(bytes.front())) {
                m_phase = Phase::RequestLine;
                break;
            }
            bytes = bytes.sliced(1);
            if (++m_headBytes > MaxHeadBytes) return fail(Verdict::HeadTooLarge);
            break;
        case Phase::RequestLine:
        case Phase::Headers:
            takeHeadBytes(&bytes);
            break;
        }
    }
    return m_verdict;
}

HttpLimiter::Request HttpLimiter::take()
{
    if (m_ended.empty()) return {};
    const Request request = m_ended.front();
    m_ended.pop_front();
    return request;
}

// Up to and including the next line break: a line of the head is kept until it is whole, then read once.
HttpLimiter::Verdict HttpLimiter::takeHeadBytes(QByteArrayView *bytes)
{
    const qsizetype newline = bytes->indexOf('\n');
    const qsizetype piece = newline < 0 ? bytes->size() : newline + 1;
    m_headBytes += piece;
    if (m_headBytes > MaxHeadBytes) return fail(Verdict::HeadTooLarge);
    m_line.append(bytes->first(newline < 0 ? piece : newline));
    *bytes = bytes->sliced(piece);
    return newline < 0 ? m_verdict : endLine();
}

HttpLimiter::Verdict HttpLimiter::endLine()
{
    const QByteArray line = std::exchange(m_line, {});
    if (m_phase == Phase::RequestLine) {
        const int version = RequestVersion(line);
        if (version < 0) return fail(Verdict::BadFraming);
        m_closeAfter = version < 11;
        m_phase = Phase::Headers;
        return m_verdict;
    }
    if (line.isEmpty() || line == "\r") return endOfHead();
    return headerLine(line);
}

HttpLimiter::Verdict HttpLimiter::headerLine(QByteArrayView line)
{
    // A folded line, or one without a name, would be joined to its neighbour by the parser.
    if (line.front() == ' ' || line.front() == '\t') return fail(Verdict::BadFraming);
    const qsizetype colon = line.indexOf(':');
    if (colon < 0 || !IsToken(line.first(colon))) return fail(Verdict::BadFraming);
    if (++m_fields > MaxHeaderFields) return fail(Verdict::HeadTooLarge);
    const QByteArrayView name = line.first(colon);
    const auto is = [&](QByteArrayView wanted) { return name.compare(wanted, Qt::CaseInsensitive) == 0; };
    if (is("transfer-encoding")) return fail(Verdict::BadFraming);
    if (is("upgrade")) m_upgrade = true;
    if (!is("connection") && !is("content-length")) return m_verdict;
    const QByteArray value = line.sliced(colon + 1).trimmed().toByteArray().toLower();
    if (is("connection")) {
        if (value.contains("upgrade")) m_upgrade = true;
        for (const QByteArray &option : value.split(','))
            if (option.trimmed() == "close") m_closeAfter = true;
        return m_verdict;
    }
    if (!AllDigits(value)) return fail(Verdict::BadFraming);
    bool ok = false;
    const qint64 length = value.toLongLong(&ok);
    if (!ok || length > MaxBodyBytes) return fail(Verdict::BodyTooLarge);
    if (m_length >= 0 && length != m_length) return fail(Verdict::BadFraming);
    m_length = length;
    return m_verdict;
}

HttpLimiter::Verdict HttpLimiter::endOfHead()
{
    if (m_upgrade) return fail(Verdict::Upgrade);
    m_bodyLeft = qMax<qint64>(m_length, 0);
    m_ended.push_back(Request{m_closeAfter, m_bodyLeft});
    ++m_headsEnded;
    m_phase = m_bodyLeft > 0 ? Phase::Body : Phase::Gap;
    m_headBytes = 0;
    m_fields = 0;
    m_length = -1;
    m_closeAfter = false;
    return m_verdict;
}
