// SPDX-License-Identifier: GPL-3.0-or-later
// The ASCII command set's listener on real loopback sockets: what a client's lines get back, however its
// bytes are cut; the limits (clients, line and datagram lengths, idleness); the allowed senders, with
// 127.0.0.2 as the sender from outside.
#include "platform/AsciiListener.h"

#include <QNetworkDatagram>
#include <QTcpSocket>
#include <QTest>
#include <QUdpSocket>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {
using AsciiCommands::AnswerLine;
using Command = AsciiListener::Command;
using Transport = AsciiListener::Transport;

// A bound for what must happen, never a measure: only a broken listener waits this long.
constexpr int WaitMs = 10000;
const QHostAddress Outside(QStringLiteral("127.0.0.2"));

class AsciiListenerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        listener.setSenders(AllowedSenders::Parse(u"127.0.0.1"));
        ASSERT_TRUE(listener.listenTcp(QHostAddress::LocalHost, 0)) << listener.error().toStdString();
        ASSERT_TRUE(listener.listenUdp(QHostAddress::LocalHost, 0)) << listener.error().toStdString();
    }
    QTcpSocket &connectFrom(const QHostAddress &from = QHostAddress::LocalHost)
    {
        clients.push_back(std::make_unique<QTcpSocket>());
        QTcpSocket &client = *clients.back();
        EXPECT_TRUE(client.bind(from, 0));
        client.connectToHost(QHostAddress::LocalHost, listener.tcpPort());
        EXPECT_TRUE(client.waitForConnected(WaitMs));
        return client;
    }
    // The next `count` lines the client is sent, each with its CR LF.
    static QByteArray answers(QTcpSocket &client, int count)
    {
        QByteArray text;
        for (int i = 0; i < count; ++i) {
            if (!QTest::qWaitFor([&] { return client.canReadLine(); }, WaitMs)) break;
            text += client.readLine();
        }
        return text;
    }
    void sendDatagram(const QByteArray &bytes, const QHostAddress &from = QHostAddress::LocalHost)
    {
        QUdpSocket sender;
        ASSERT_TRUE(sender.bind(from, 0));
        ASSERT_EQ(sender.writeDatagram(bytes, QHostAddress::LocalHost, listener.udpPort()), bytes.size());
    }
    QList<QByteArray> handledLines() const
    {
        QList<QByteArray> lines;
        for (const Command &command : handled)
            lines.append(command.line);
        return lines;
    }
    static bool closedByListener(QTcpSocket &client)
    {
        return QTest::qWaitFor([&] { return client.state() == QAbstractSocket::UnconnectedState; }, WaitMs);
    }

    std::vector<Command> handled;
    std::vector<std::pair<QByteArray, QByteArray>> observed;
    std::vector<QByteArray> logged;
    qint64 nowMs = 0;
    RefusalLog log{"Automation refused", [this](const QByteArray &line) { logged.push_back(line); },
                   [this] { return nowMs; }};
    AsciiListener listener{[this](const Command &command) {
                               handled.push_back(command);
                               return command.parsed.request.query
                                          ? AsciiCommands::QueryAnswer(command.parsed.request, "1234")
                                          : AnswerLine(command.parsed.answer);
                           },
                           log};
    std::vector<std::unique_ptr<QTcpSocket>> clients;
};

TEST_F(AsciiListenerTest, EachLineIsAnsweredAsItsHandlerOrTheParserSays)
{
    listener.setObserver([this](const Command &command, const QByteArray &answer) {
        observed.emplace_back(command.line, answer);
    });
    struct Case
    {
        const char *line;
        const char *answer;
        bool handled;
    };
    const Case cases[] = {
        {"TEXT=Artist - Title", "+\r\n", true}, {"pty=10", "+\r\n", true},  {"PI?", "PI=1234\r\n", true},
        {"VOLUME=3", "!\r\n", false},           {"PTY=40", "-\r\n", false}, {"PI=12345", "-\r\n", false},
    };
    QTcpSocket &client = connectFrom();
    for (const Case &test : cases) {
        handled.clear();
        client.write(QByteArray(test.line) + "\r\n");
        EXPECT_EQ(answers(client, 1), test.answer) << test.line;
        EXPECT_EQ(handled.size(), test.handled ? 1u : 0u) << test.line;
        ASSERT_FALSE(observed.empty());
        EXPECT_EQ(observed.back(), std::make_pair(QByteArray(test.line), QByteArray(test.answer)));
    }
    handled.clear();
    client.write("PTY=2\n");
    EXPECT_EQ(answers(client, 1), "+\r\n");
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled[0].sender.transport, Transport::Tcp);
    EXPECT_EQ(handled[0].sender.address, QHostAddress::LocalHost);
    EXPECT_EQ(handled[0].sender.port, client.localPort());
    EXPECT_EQ(listener.counts().received, 7);
    EXPECT_EQ(listener.counts().refused, 3);
    EXPECT_EQ(listener.counts().dropped, 0);
}

TEST_F(AsciiListenerTest, LinesEndInCrLfOrCrLfAndMayBeCutAnywhere)
{
    struct Case
    {
        const char *name;
        std::vector<QByteArray> writes;
        QList<QByteArray> lines;
    };
    const Case cases[] = {
        {"each end", {"PTY=1\rPTY=2\nPTY=3\r\nPTY=4\r"}, {"PTY=1", "PTY=2", "PTY=3", "PTY=4"}},
        {"CR LF cut between CR and LF", {"PTY=5\r", "\nPTY=6\n"}, {"PTY=5", "PTY=6"}},
        {"a line cut across writes", {"TE", "XT=Art", "ist\r", "\n"}, {"TEXT=Artist"}},
        {"empty lines are no lines", {"\r\n\n\rPTY=7\r\n\r\n"}, {"PTY=7"}},
    };
    for (const Case &test : cases) {
        handled.clear();
        QTcpSocket &client = connectFrom();
        for (const QByteArray &piece : test.writes) {
            client.write(piece);
            ASSERT_TRUE(client.waitForBytesWritten(WaitMs));
            // A chance for the listener to read each piece apart (the answers are the same if it does not).
            QTest::qWait(10);
        }
        EXPECT_EQ(answers(client, int(test.lines.size())), QByteArray("+\r\n").repeated(test.lines.size()))
            << test.name;
        EXPECT_EQ(handledLines(), test.lines) << test.name;
        client.disconnectFromHost();
    }
}

TEST_F(AsciiListenerTest, ALineOverAKibibyteIsAnsweredInvalidAndSkipped)
{
    QTcpSocket &client = connectFrom();
    const QByteArray longest = "TEXT=" + QByteArray(AsciiCommands::MaxLine - 5, 'x');
    client.write(QByteArray(AsciiCommands::MaxLine + 1, 'x') + "\r\nPTY=1\r\n" + longest + "\r\n");
    // The longest line is taken, its text cut to the radio text's length: done in part.
    EXPECT_EQ(answers(client, 3), "-\r\n+\r\n/\r\n");
    EXPECT_EQ(handledLines(), QList<QByteArray>({"PTY=1", longest}));
    EXPECT_EQ(listener.counts().received, 3);
    EXPECT_EQ(listener.counts().refused, 1);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_TRUE(logged[0].startsWith("Automation refused: line too long from 127.0.0.1:"))
        << logged[0].data();
}

TEST_F(AsciiListenerTest, TheSeventeenthClientIsToldWhyAndClosed)
{
    std::vector<QTcpSocket *> taken;
    for (int i = 0; i < AsciiListener::MaxClients; ++i) {
        QTcpSocket &client = connectFrom();
        client.write("PTY=1\r\n");
        ASSERT_EQ(answers(client, 1), "+\r\n") << "client " << i + 1;
        taken.push_back(&client);
    }
    QTcpSocket &refused = connectFrom();
    EXPECT_EQ(answers(refused, 1), AsciiListener::TooManyClients);
    EXPECT_TRUE(closedByListener(refused));
    EXPECT_EQ(listener.counts().dropped, 1);
    EXPECT_EQ(listener.clientCount(), AsciiListener::MaxClients);

    // A place that comes free is taken again.
    taken.front()->disconnectFromHost();
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener.clientCount() < AsciiListener::MaxClients; }, WaitMs));
    QTcpSocket &next = connectFrom();
    next.write("PTY=2\r\n");
    EXPECT_EQ(answers(next, 1), "+\r\n");
}

TEST_F(AsciiListenerTest, AClientThatHangsUpRightAfterItsLineIsStillHeard)
{
    QTcpSocket &client = connectFrom();
    client.write("TEXT=Last song\r\n");
    client.disconnectFromHost();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !handled.empty(); }, WaitMs));
    EXPECT_EQ(handled[0].line, "TEXT=Last song");
    EXPECT_TRUE(QTest::qWaitFor([&] { return listener.clientCount() == 0; }, WaitMs));
}

TEST_F(AsciiListenerTest, AnIdleClientIsClosed)
{
    listener.setIdleLimit(200);
    QTcpSocket &client = connectFrom();
    client.write("PTY=1\r\n");
    EXPECT_EQ(answers(client, 1), "+\r\n");
    EXPECT_TRUE(closedByListener(client));
    EXPECT_EQ(listener.clientCount(), 0);
}

TEST_F(AsciiListenerTest, AClientThatNeverStopsSendingDoesNotShutOutAnother)
{
    QTcpSocket &busy = connectFrom();
    bool quiet = false;
    // Each line of the busy client brings another, until the other client is answered.
    listener.setObserver([&](const Command &command, const QByteArray &) {
        if (!quiet && command.line == "PTY=1") busy.write("PTY=1\r\n");
    });
    busy.write(QByteArray("PTY=1\r\n").repeated(64));
    ASSERT_TRUE(QTest::qWaitFor([&] { return handled.size() > 100; }, WaitMs));
    QTcpSocket &other = connectFrom();
    other.write("PTY=2\r\n");
    EXPECT_EQ(answers(other, 1), "+\r\n");
    quiet = true;
}

TEST_F(AsciiListenerTest, DatagramsAreHeardAndNotAnswered)
{
    struct Case
    {
        const char *name;
        QByteArray datagram;
        QList<QByteArray> lines;
    };
    const QByteArray longest = "TEXT=" + QByteArray(AsciiListener::MaxDatagram - 7, 'x') + "\r\n";
    const Case cases[] = {
        {"one line", "TEXT=Artist - Title\r\n", {"TEXT=Artist - Title"}},
        {"no line end", "PTY=3", {"PTY=3"}},
        {"two lines", "PTY=4\nPTY=5\r", {"PTY=4", "PTY=5"}},
        {"1024 bytes", longest, {longest.chopped(2)}},
    };
    for (const Case &test : cases) {
        handled.clear();
        sendDatagram(test.datagram);
        ASSERT_TRUE(QTest::qWaitFor([&] { return handled.size() >= size_t(test.lines.size()); }, WaitMs))
            << test.name;
        EXPECT_EQ(handledLines(), test.lines) << test.name;
        EXPECT_EQ(handled.back().sender.transport, Transport::Udp);
    }
    EXPECT_EQ(listener.counts().dropped, 0);
}

TEST_F(AsciiListenerTest, ADatagramOverAKibibyteIsDropped)
{
    sendDatagram("TEXT=" + QByteArray(AsciiListener::MaxDatagram - 4, 'x'));
    sendDatagram("PTY=6\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !handled.empty(); }, WaitMs));
    EXPECT_EQ(handledLines(), QList<QByteArray>({"PTY=6"}));
    EXPECT_EQ(listener.counts().dropped, 1);
    EXPECT_EQ(listener.counts().received, 1);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_TRUE(logged[0].startsWith("Automation refused: datagram over 1024 bytes dropped: 127.0.0.1:"))
        << logged[0].data();
}

TEST_F(AsciiListenerTest, ASenderNotAllowedIsDroppedAndLoggedOnceASecond)
{
    QTcpSocket &outside = connectFrom(Outside);
    outside.write("TEXT=Not from here\r\n");
    EXPECT_TRUE(closedByListener(outside));
    sendDatagram("TEXT=Not from here either\r\n", Outside);
    // A datagram from an allowed sender after it, to know that the one before it was read.
    sendDatagram("PTY=7\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !handled.empty(); }, WaitMs));
    EXPECT_EQ(handledLines(), QList<QByteArray>({"PTY=7"}));
    EXPECT_EQ(listener.counts().dropped, 2);
    EXPECT_EQ(listener.counts().received, 1);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_TRUE(logged[0].startsWith("Automation refused: connection from a sender not allowed: 127.0.0.2:"))
        << logged[0].data();

    // A second later a line again; the one held back is counted in the minute's line.
    nowMs += RefusalLog::LineEveryMs;
    QTcpSocket &again = connectFrom(Outside);
    EXPECT_TRUE(closedByListener(again));
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_TRUE(logged[1].startsWith("Automation refused: connection from a sender not allowed: 127.0.0.2:"));
    log.writeCounts();
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[2],
              "Automation refused: 1 more of \"sender not allowed\" in the last minute, not shown");
    EXPECT_TRUE(handled.size() == 1);
}

TEST_F(AsciiListenerTest, AnAddressOtherThanALoopbackOneNeedsAllowedSenders)
{
    AsciiListener open{[](const Command &) { return QByteArray(); }, log};
    EXPECT_FALSE(open.listenTcp(QHostAddress::Any, 0));
    EXPECT_FALSE(open.listenUdp(QHostAddress::AnyIPv6, 0));
    EXPECT_FALSE(open.error().isEmpty());
    EXPECT_EQ(open.tcpPort(), 0);
    // With a good entry the address is tried (one of no interface here, so that nothing is opened).
    open.setSenders(AllowedSenders::Parse(u"10.0.0.0/8, 300.1.1.1"));
    EXPECT_FALSE(open.listenTcp(QHostAddress(QStringLiteral("192.0.2.1")), 0));
    EXPECT_TRUE(open.error().startsWith(QStringLiteral("TCP port 0 on 192.0.2.1: ")))
        << open.error().toStdString();
}
} // namespace

namespace {
TEST(AsciiListenerIpv6, AnIpv6ListenerHearsItsAllowedSenders)
{
    RefusalLog log{"Automation refused", [](const QByteArray &) {}};
    std::vector<Command> handled;
    AsciiListener listener{[&](const Command &command) {
                               handled.push_back(command);
                               return AnswerLine(command.parsed.answer);
                           },
                           log};
    listener.setSenders(AllowedSenders::Parse(u"::1"));
    if (!listener.listenTcp(QHostAddress::LocalHostIPv6, 0)) GTEST_SKIP() << "no IPv6 loopback here";
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHostIPv6, listener.tcpPort());
    ASSERT_TRUE(client.waitForConnected(WaitMs));
    client.write("PTY=8\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.canReadLine(); }, WaitMs));
    EXPECT_EQ(client.readLine(), "+\r\n");
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled[0].sender.text(), QStringLiteral("[::1]:%1 (TCP)").arg(client.localPort()));
}

TEST(AsciiListenerSender, AMappedIpv4AddressIsTheIpv4Address)
{
    const QHostAddress mapped(QStringLiteral("::ffff:192.0.2.7"));
    EXPECT_EQ(IpOf(mapped), IpAddress::FromV4(0xC0000207));
    EXPECT_EQ(IpOf(QHostAddress(QStringLiteral("192.0.2.7"))), IpAddress::FromV4(0xC0000207));
    EXPECT_TRUE(IpOf(QHostAddress(QStringLiteral("2001:db8::7"))).v6);
    EXPECT_EQ((AsciiListener::Sender{mapped, 4000, Transport::Udp}.text()),
              QStringLiteral("192.0.2.7:4000 (UDP)"));
    EXPECT_EQ(
        (AsciiListener::Sender{QHostAddress(QStringLiteral("2001:db8::7")), 4000, Transport::Tcp}.text()),
        QStringLiteral("[2001:db8::7]:4000 (TCP)"));
}
} // namespace
