// SPDX-License-Identifier: GPL-3.0-or-later
// The byte watch ahead of the HTTP parser: heads and bodies over 16 KiB and bodies without a plain length
// are refused, so are heads the parser could frame otherwise and upgrades; pipelined requests within the
// limits pass and are counted one by one, however the bytes are cut into reads.
#include "remote/HttpLimiter.h"

#include <gtest/gtest.h>

namespace {
using Verdict = HttpLimiter::Verdict;

QByteArray Request(const QByteArray &headers, qsizetype bodySize)
{
    return "POST /api/ta HTTP/1.1\r\nHost: x\r\n" + headers +
           "Content-Length: " + QByteArray::number(bodySize) + "\r\n\r\n" + QByteArray(bodySize, 'b');
}

QByteArray Fields(int count)
{
    QByteArray fields;
    for (int i = 0; i < count; ++i)
        fields += "X-F" + QByteArray::number(i) + ": a\r\n";
    return fields;
}

TEST(HttpLimiter, VerdictsWhateverTheReadSize)
{
    const QByteArray bigHeader = "X-Big: " + QByteArray(16 * 1024, 'h') + "\r\n";
    const QByteArray fakeHeads =
        "Z\r\nContent-Length: 99999\r\n\r\nGET / HTTP/1.1\r\nContent-Length: 20000\r\n\r\n";
    const QByteArray fakeHeadsInABody =
        Request({}, 0).replace("Content-Length: 0",
                               "Content-Length: " + QByteArray::number(fakeHeads.size())) +
        fakeHeads;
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
        // A head may end in "\n\r\n": what follows is the next request, not more of the head.
        {"GET / HTTP/1.1\nHost: x\n\r\n" + Request({}, 10).repeated(1000), Verdict::Fine},
        {"GET / HTTP/1.1\r\n\r\n" + Request({}, 10).repeated(1000), Verdict::Fine},
        // Lines the parser would join to their neighbour, or read under another name.
        {"POST / HTTP/1.1\r\nZ\r\nContent-Length: 16384\r\n\r\n", Verdict::BadFraming},
        {"POST / HTTP/1.1\r\nContent-Length: 5\r\n 6\r\n\r\n", Verdict::BadFraming},
        {"POST / HTTP/1.1\r\nContent-Length : 5\r\n\r\n", Verdict::BadFraming},
        {"POST / HTTP/1.1\r\n Host: x\r\n\r\n", Verdict::BadFraming},
        {"GARBAGE\r\n\r\n", Verdict::BadFraming},
        {"GET / HTTP/1.1\r\n" + Fields(100) + "\r\n", Verdict::Fine},
        {"GET / HTTP/1.1\r\n" + Fields(101) + "\r\n", Verdict::HeadTooLarge},
        // Heads in a body are body.
        {fakeHeadsInABody + Request({}, 3), Verdict::Fine},
        {"GET / HTTP/1.1\r\nConnection: Upgrade\r\nUpgrade: websocket\r\n\r\n", Verdict::Upgrade},
        {QByteArray(16 * 1024 + 1, '\n'), Verdict::HeadTooLarge},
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

TEST(HttpLimiter, CountsPipelinedRequestsAndSaysWhichEndTheConnection)
{
    const struct
    {
        QByteArray head;
        bool closeAfter;
    } cases[] = {
        {"GET / HTTP/1.1\r\nHost: x\r\n\r\n", false},
        {"GET / HTTP/1.0\r\nHost: x\r\n\r\n", true},
        {"GET / HTTP/1.0\r\nConnection: keep-alive\r\n\r\n", true},
        {"GET / HTTP/1.1\r\nConnection: keep-alive, Close\r\n\r\n", true},
        {"GET / HTTP/1.1\nConnection: closed\n\r\n", false},
    };
    HttpLimiter limiter;
    for (const auto &c : cases)
        ASSERT_EQ(limiter.feed(c.head), Verdict::Fine) << c.head.constData();
    EXPECT_EQ(limiter.waiting(), qsizetype(std::size(cases)));
    EXPECT_TRUE(limiter.atBoundary());
    for (const auto &c : cases)
        EXPECT_EQ(limiter.take().closeAfter, c.closeAfter) << c.head.constData();
    EXPECT_EQ(limiter.waiting(), 0);
    EXPECT_EQ(limiter.headsEnded(), qint64(std::size(cases)));
    // A request under way, even a blank line ahead of it, is not a boundary.
    limiter.feed("\r\n");
    EXPECT_FALSE(limiter.atBoundary());
}
} // namespace
