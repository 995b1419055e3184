// SPDX-License-Identifier: GPL-3.0-or-later
// The UECP listener on real loopback sockets, with frames built from the standard's description
// (support/UecpTestFrames.h): what reaches the handler and the observer, frames cut across reads, drops,
// the address filter, and the acknowledgements each communication mode asks for (TCP only).
#include "platform/UecpListener.h"
#include "support/UecpTestFrames.h"

#include <QTcpSocket>
#include <QTest>
#include <QUdpSocket>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace UecpTestFrames;

namespace {

using Uecp::ElementKind;
using Received = UecpListener::Received;

// A bound for what must happen, never a measure: only a broken listener waits this long.
constexpr int WaitMs = 10000;

class UecpListenerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        listener.setSenders(AllowedSenders::Parse(u"127.0.0.1"));
        listener.setObserver([this](const Received &received) { observed.push_back(received); });
        ASSERT_TRUE(listener.listenTcp(QHostAddress::LocalHost, 0)) << listener.error().toStdString();
        ASSERT_TRUE(listener.listenUdp(QHostAddress::LocalHost, 0)) << listener.error().toStdString();
    }
    QTcpSocket &connect()
    {
        clients.push_back(std::make_unique<QTcpSocket>());
        QTcpSocket &client = *clients.back();
        client.connectToHost(QHostAddress::LocalHost, listener.tcpPort());
        EXPECT_TRUE(client.waitForConnected(WaitMs));
        return client;
    }
    // Writes the bytes and waits until the listener has told of `frames` more frames.
    void send(QTcpSocket &client, const QByteArray &bytes, size_t frames = 1)
    {
        const size_t before = observed.size();
        client.write(bytes);
        EXPECT_TRUE(QTest::qWaitFor([&] { return observed.size() >= before + frames; }, WaitMs));
    }
    void sendDatagram(const QByteArray &bytes, size_t frames = 1)
    {
        const size_t before = observed.size();
        ASSERT_EQ(udp.writeDatagram(bytes, QHostAddress::LocalHost, listener.udpPort()), bytes.size());
        EXPECT_TRUE(QTest::qWaitFor([&] { return observed.size() >= before + frames; }, WaitMs));
    }
    QList<ElementKind> handledKinds() const
    {
        QList<ElementKind> kinds;
        for (const Uecp::Element &element : handled)
            kinds.append(element.kind);
        return kinds;
    }

    std::vector<Uecp::Element> handled;
    std::vector<Received> observed;
    std::vector<QByteArray> logged;
    qint64 nowMs = 0;
    RefusalLog log{"Automation refused", [this](const QByteArray &line) { logged.push_back(line); },
                   [this] { return nowMs; }};
    // What the encoder answers to an AF list (a model without one cannot take it).
    Uecp::AckCode afAck = Uecp::AckCode::Ok;
    UecpListener listener{[this](const UecpListener::Sender &, const Uecp::Element &element) {
                              handled.push_back(element);
                              return element.kind == ElementKind::Af ? afAck : Uecp::AckCode::Ok;
                          },
                          log};
    std::vector<std::unique_ptr<QTcpSocket>> clients;
    QUdpSocket udp;
};

TEST_F(UecpListenerTest, EachCarriedElementReachesTheHandlerAndTheObserverInShort)
{
    struct Case
    {
        const char *name;
        QByteArray message;
        QList<ElementKind> kinds;
        const char *text;
    };
    const Case cases[] = {
        {"PI", Pi(0xD3C2), {ElementKind::Pi}, "PI=D3C2"},
        {"PS", Ps("RADIO 1 "), {ElementKind::Ps}, "PS=RADIO 1"},
        {"TA/TP", TaTp(true, false), {ElementKind::TaTp}, "TA=1 TP=0"},
        {"DI", Di(9), {ElementKind::Di}, "DI=9"},
        {"MS", Ms(true), {ElementKind::Ms}, "MS=1"},
        {"PTY", Pty(10), {ElementKind::Pty}, "PTY=10"},
        {"RT", Rt(false, 0, 0, "Artist - Title"), {ElementKind::Rt}, "RT=Artist - Title"},
        {"AF", Af(Bytes({0xE3, 1, 204, 100})), {ElementKind::Af}, "AF=87.6,107.9,97.5"},
        {"several",
         Ps("NEWS    ") + Pty(1) + RtClear(),
         {ElementKind::Ps, ElementKind::Pty, ElementKind::Rt},
         "PS=NEWS; PTY=1; RT="},
        // Carried: the ones before; the unknown code stops the reading.
        {"not carried",
         Pty(3) + Bytes({0x06, 0, 0, 0x12, 0x34}) + Ms(false),
         {ElementKind::Pty, ElementKind::Ms},
         "PTY=3; MEC 06 not carried; MS=0"},
    };
    QTcpSocket &client = connect();
    int sqc = 0;
    for (const Case &test : cases) {
        handled.clear();
        send(client, Frame(0, 0, ++sqc, test.message));
        EXPECT_EQ(handledKinds(), test.kinds) << test.name;
        EXPECT_EQ(observed.back().text, QString::fromLatin1(test.text)) << test.name;
        EXPECT_EQ(observed.back().sender.transport, UecpListener::Transport::Tcp);
        // Unidirectional until the client asks: nothing is sent back.
        EXPECT_FALSE(observed.back().acknowledged) << test.name;
    }
    EXPECT_EQ(listener.counts().received, qint64(std::size(cases)));
    EXPECT_EQ(listener.counts().refused, 1);
    EXPECT_EQ(client.bytesAvailable(), 0);
}

TEST_F(UecpListenerTest, AFrameCutAcrossReadsAndStuffedBytesComeThroughWhole)
{
    const QByteArray ps = Bytes({0xFD, 0xFE, 0xFF, 'A', 'B', 'C', 'D', 'E'});
    const QByteArray wire = Frame(0, 0, 0xFE, Ps(ps)) + Frame(0, 0, 2, Pty(4));
    QTcpSocket &client = connect();
    for (const qsizetype cut : {qsizetype(3), wire.size() / 2, wire.size() - 1}) {
        handled.clear();
        client.write(wire.left(cut));
        ASSERT_TRUE(client.waitForBytesWritten(WaitMs));
        // A chance for the listener to read the piece apart (the frames are the same if it does not).
        QTest::qWait(10);
        client.write(wire.mid(cut));
        ASSERT_TRUE(QTest::qWaitFor([&] { return handled.size() >= 2; }, WaitMs)) << "cut at " << cut;
        ASSERT_EQ(handled.size(), 2u) << "cut at " << cut;
        EXPECT_EQ(handled[0].ps, ps);
        EXPECT_EQ(handled[1].pty, 4);
    }
}

TEST_F(UecpListenerTest, FramesNotReadWholeOrForAnotherEncoderAreDroppedAndCounted)
{
    listener.setAddresses(5, 3);
    struct Case
    {
        const char *name;
        QByteArray wire;
        const char *logged; // the start of the log line; empty: carried
    };
    const Case cases[] = {
        {"bad CRC", Frame(5, 3, 1, Pty(1), 0x0100), "Automation refused: bad CRC from 127.0.0.1:"},
        {"over the standard's length", Bytes({0xFE}) + QByteArray(600, 'A') + Bytes({0xFF}),
         "Automation refused: frame too long from"},
        {"malformed", Frame(5, 3, 1, Pty(1), 0, 9), "Automation refused: malformed frame from"},
        {"another encoder", Frame(5, 4, 1, Pty(1)), "Automation refused: frame for site 5, encoder 4 from"},
        {"another site", Frame(6, 3, 1, Pty(1)), "Automation refused: frame for site 6, encoder 3 from"},
        {"this encoder", Frame(5, 3, 1, Pty(1)), ""},
        {"every site and encoder", Frame(0, 0, 1, Pty(1)), ""},
    };
    QTcpSocket &client = connect();
    for (const Case &test : cases) {
        handled.clear();
        logged.clear();
        // Past the log's limit of a line a second for each kind.
        nowMs += RefusalLog::LineEveryMs;
        const UecpListener::Counts before = listener.counts();
        // A good frame after it shows that the drop was taken and the stream read on.
        send(client, test.wire + Frame(0, 0, 2, Ms(true)), *test.logged ? 1 : 2);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !handled.empty() && handled.back().kind == ElementKind::Ms; }, WaitMs))
            << test.name;
        const bool carried = !*test.logged;
        EXPECT_EQ(handled.size(), carried ? 2u : 1u) << test.name;
        EXPECT_EQ(listener.counts().dropped - before.dropped, carried ? 0 : 1) << test.name;
        EXPECT_EQ(listener.counts().received - before.received, carried ? 2 : 1) << test.name;
        if (!carried) {
            ASSERT_EQ(logged.size(), 1u) << test.name;
            EXPECT_TRUE(logged[0].startsWith(test.logged)) << logged[0].data();
        }
    }
}

TEST_F(UecpListenerTest, AcknowledgementsAsTheClientsModeAsks)
{
    struct Case
    {
        const char *name;
        QByteArray wire;
        QByteArray answer; // empty: none
    };
    const QByteArray pin = Bytes({0x06, 0, 0, 0x12, 0x34});
    const Case cases[] = {
        {"unidirectional: ok", Frame(0, 0, 1, Pty(1)), {}},
        {"unidirectional: not carried", Frame(0, 0, 2, pin), {}},
        // The mode takes effect for the frame that sets it.
        {"spontaneous response asked", Frame(0, 0, 3, CommunicationMode(2)), Frame(0, 0, 3, Ack(0, 3))},
        {"spontaneous: ok", Frame(0, 0, 4, Pty(1)), Frame(0, 0, 4, Ack(0, 4))},
        {"spontaneous: not carried", Frame(0, 0, 5, pin), Frame(0, 0, 5, Ack(3, 5))},
        {"spontaneous: out of range", Frame(0, 0, 6, Pty(40)), Frame(0, 0, 6, Ack(6, 6))},
        {"spontaneous: bad CRC", Frame(0, 0, 7, Pty(1), 0x0001), Frame(0, 0, 7, Ack(1, 7))},
        {"requested response asked", Frame(0, 0, 8, CommunicationMode(1)), {}},
        {"requested: ok", Frame(0, 0, 9, Pty(1)), {}},
        {"requested: not carried", Frame(0, 0, 10, pin), Frame(0, 0, 10, Ack(3, 10))},
        // The answer comes from the frame's addresses, the listener's being 0.
        {"requested: addressed", Frame(9, 2, 11, Pty(33)), Frame(9, 2, 11, Ack(6, 11))},
        // The handler's answer: the encoder cannot take the AF list now.
        {"requested: refused by the encoder", Frame(0, 0, 12, Af(Bytes({1, 204}))),
         Frame(0, 0, 12, Ack(3, 12))},
    };
    afAck = Uecp::AckCode::MessageUnknown;
    QTcpSocket &client = connect();
    for (const Case &test : cases) {
        send(client, test.wire);
        // The answer is written before the observer is told: what is not there now never comes.
        EXPECT_EQ(observed.back().acknowledged, !test.answer.isEmpty()) << test.name;
        const auto answered = [&] { return client.bytesAvailable() >= test.answer.size(); };
        EXPECT_TRUE(test.answer.isEmpty() || QTest::qWaitFor(answered, WaitMs)) << test.name;
        EXPECT_EQ(client.readAll().toHex(' '), test.answer.toHex(' ')) << test.name;
    }
    // Each code not carried is logged once.
    EXPECT_EQ(
        std::count_if(logged.begin(), logged.end(),
                      [](const QByteArray &line) { return line.contains("element 06 is not carried"); }),
        1);

    // Another client starts unidirectional.
    QTcpSocket &other = connect();
    send(other, Frame(0, 0, 1, pin));
    EXPECT_FALSE(observed.back().acknowledged);
}

TEST_F(UecpListenerTest, DatagramsAreCarriedAndNeverAnswered)
{
    ASSERT_TRUE(udp.bind(QHostAddress::LocalHost, 0));
    sendDatagram(Frame(0, 0, 1, CommunicationMode(2)) + Frame(0, 0, 2, Rt(false, 0, 0, "Song")), 2);
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled[0].rt.text, "Song");
    EXPECT_EQ(observed.back().sender.transport, UecpListener::Transport::Udp);
    // A frame not ended in its datagram is malformed.
    sendDatagram(Frame(0, 0, 3, Pty(2)).chopped(1));
    EXPECT_EQ(observed.back().text, "(malformed frame)");
    EXPECT_EQ(listener.counts().dropped, 1);
    // Over the datagram limit: not read.
    ASSERT_EQ(udp.writeDatagram(QByteArray(UecpListener::MaxDatagram + 1, 'x'), QHostAddress::LocalHost,
                                listener.udpPort()),
              UecpListener::MaxDatagram + 1);
    sendDatagram(Frame(0, 0, 4, Pty(3)));
    EXPECT_EQ(listener.counts().dropped, 2);
    EXPECT_FALSE(udp.hasPendingDatagrams());
    for (const Received &received : observed)
        EXPECT_FALSE(received.acknowledged);
}

TEST_F(UecpListenerTest, TheSeventeenthClientIsToldWhyAndClosed)
{
    for (int i = 0; i < UecpListener::MaxClients; ++i)
        send(connect(), Frame(0, 0, 1, Pty(1)));
    QTcpSocket &refused = connect();
    ASSERT_TRUE(QTest::qWaitFor([&] { return refused.canReadLine(); }, WaitMs));
    EXPECT_EQ(refused.readLine(), UecpListener::TooManyClients);
    EXPECT_EQ(listener.clientCount(), UecpListener::MaxClients);
    EXPECT_EQ(listener.counts().dropped, 1);
}

} // namespace
