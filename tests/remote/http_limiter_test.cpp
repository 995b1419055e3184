// SPDX-License-Identifier: GPL-3.0-or-later
// The byte watch ahead of the HTTP parser: heads and bodies over 16 KiB and bodies without a plain length
// are refused, pipelined requests within the limits pass, however the bytes are cut into reads.
#include "remote/HttpLimiter.h"

#include <gtest/gtest.h>

namespace {
using Verdict = HttpLimiter::Verdict;

QByteArray Request(const QByteArray &headers, qsizetype bodySize)
{
    return "POST /api/ta HTTP/1.1\r\nHost: x\r\n" + headers + "Content-Length: " + QByteArray::number(bodySize) +
           "\r\n\r\n" + QByteArray(bodySize, 'b');
}

TEST(HttpLimiter, VerdictsWhateverTheReadSize)
{
    const QByteArray bigHeader = "X-Big: " + QByteArray(16 * 1024, 'h') + "\r\n";
    const struct
    {
        QByteArray bytes;
        Verdict verdict;
    } cases[] = {
        {Request({}, 16 * 1024), Verdict::Fine},
        {Request({}, 16 * 1024 + 1), Verdict::BodyTooLarge},
        {Request(bigHeader, 0), Verdict::HeadTooLarge},
        {"GET / HTTP/1.1\r\n" + QByteArray(20000, 'x'), Verdict::HeadTooLarge},
        {Request("Transfer-Encoding: chunked\r\n", 0), Verdict::BadFraming},
        {Request("Content-Length: 7\r\n", 3), Verdict::BadFraming},
        {"POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", Verdict::BadFraming},
        {Request({}, 10).repeated(50) + Request({}, 16 * 1024), Verdict::Fine},
        {Request({}, 10).repeated(3) + Request({}, 20000), Verdict::BodyTooLarge},
        {"GET / HTTP/1.1\n\n\r\n" + Request({}, 5), Verdict::Fine},
    };
    for (const auto &c : cases)
        for (const qsizetype chunk : {qsizetype(1), qsizetype(7), qsizetype(4096), c.bytes.size()}) {
            HttpLimiter limiter;
            Verdict verdict = Verdict::Fine;
            for (qsizetype at = 0; at < c.bytes.size(); at += chunk)
                verdict = limiter.feed(QByteArrayView(c.bytes).sliced(at, qMin(chunk, c.bytes.size() - at)));
            EXPECT_EQ(verdict, c.verdict) << c.bytes.left(60).constData() << " in reads of " << chunk;
        }
}
} // namespace
