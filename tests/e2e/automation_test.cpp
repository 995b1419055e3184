// SPDX-License-Identifier: GPL-3.0-or-later
// The automation ports of the real executable, reached by real clients as a playout system's encoder
// output reaches them: each command's bytes at the encoder (the pseudo-terminal) for the three models,
// the answer each line gets, the same text in Windows-1252 and in UTF-8, the virtual serial port, a
// sender that is not allowed, and UECP frames over TCP and UDP.
#include "AutomationClients.h"
#include "CommandLineFixture.h"
#include "support/UecpTestFrames.h"

#include <QFileInfo>
#include <QJsonArray>

using namespace AutomationClients;

namespace {
class Automation : public CommandLine
{
  protected:
    // Started connected with model `device`, the ASCII command set on a TCP and a UDP port (and the
    // automation keys in `more`, the other settings' keys in `otherKeys` and the sections in `sections`).
    void startListening(int device, const QByteArray &more = {}, const QByteArray &otherKeys = {},
                        const QByteArray &sections = {})
    {
        tcpPort = FreePort();
        udpPort = FreePort();
        startConnected({}, device,
                       "[Automation]\r\nTCP port=" + QByteArray::number(tcpPort) +
                           "\r\nUDP port=" + QByteArray::number(udpPort) + "\r\n" + more + sections,
                       otherKeys);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !status().value(u"automation")[u"listening"].toArray().isEmpty(); }, WaitMs))
            << QJsonDocument(status()).toJson().constData();
    }
    // What the encoder gets within a short wait.
    QByteArray sentShortly(int ms = 700)
    {
        QTest::qWait(ms);
        return pty.readAvailable();
    }
    void stopProgram()
    {
        terminate(*quiven);
        EXPECT_EQ(waitForExit(*quiven), 0);
        quiven.reset();
        pty.read(4096, 200);
    }

    quint16 tcpPort = 0, udpPort = 0;
};

const QByteArray Spaces(64, ' ');

// A radio text as model `length` sends it: padded or cut, then the line end.
QByteArray rt(const QByteArray &text, int length, const char *end = "\r\n")
{
    return "RT" + (text + Spaces).left(length) + end;
}

struct Case
{
    QByteArray line;
    const char *answer;
    // What reaches the encoder ("" for nothing).
    QByteArray sent;
};
} // namespace

TEST_F(Automation, EachCommandReachesTheEncoderAsThePageSendsItForEachModel)
{
    const QByteArray longText = "Breakfast with the news, weather and travel at the top of every hour";
    const std::vector<Case> common = {
        {"PI=C201", "+", "PI194,1"}, {"pty=10", "+", "PT10"}, {"TP=1", "+", "TP1"},
        {"Ta=1", "+", "TA1"},        {"MS=0", "+", "MS0"},    {"DI=5", "+", "DI5"},
        {"CT=0", "+", ""},           {"HELLO=1", "!", ""},    {"PTY", "!", ""},
        {"PTY=32", "-", ""},         {"PI=XYZ", "-", ""},     {"TA=2", "-", ""},
        {"AF=80.0", "-", ""},
    };
    const struct
    {
        int device;
        const char *end;
        std::vector<Case> own;
    } models[] = {
        {0,
         "\r\n",
         {{"TEXT=Artist - Title", "+", rt("Artist - Title", 64)},
          {"RT1=Second", "+", rt("Second", 64)},
          {"TEXT=" + longText, "/", rt(longText, 64)},
          {"PS=RADIO 1", "+", "PSRADIO 1        \r\n"},
          {"DPS=Now on air", "+", "PSNow on air        \r\n"},
          {"AF=98.1,101.1", "+", "AF227,0,106,136,0,0,0,0\r\n"},
          {"AF=", "+", "AF0\r\n"}}},
        {1,
         "\r\n",
         {{"RT=Artist - Title", "+", rt("Artist - Title", 32)},
          {"TEXT=" + longText, "/", rt(longText, 32)},
          {"PS_SCROLL=Your station for the eighties", "/", "PSYour station for the eig        \r\n"},
          {"AF=98.1", "-", ""}}},
        {2,
         "\n",
         {{"TEXT=Artist - Title", "+", rt("Artist - Title", 35, "\n")},
          {"PS=RADIO 1", "+", "PSRADIO 1 \n"},
          {"DPS1=Hello world", "/", "PSHello wo\n"},
          {"AF=98.1", "-", ""}}},
    };
    for (const auto &model : models) {
        SCOPED_TRACE(testing::Message() << "model " << model.device);
        startListening(model.device);
        TcpClient client(tcpPort);
        std::vector<Case> cases = common;
        cases.insert(cases.end(), model.own.begin(), model.own.end());
        for (const Case &c : cases) {
            SCOPED_TRACE(c.line.constData());
            EXPECT_EQ(client.exchange(c.line + "\r\n"), QByteArray(c.answer) + "\r\n");
            QByteArray sent;
            if (c.sent.isEmpty()) {
                EXPECT_EQ(sentShortly(300), "");
                continue;
            }
            // The field's command with the model's line end (a text case gives its whole command).
            const QByteArray expected = c.sent.endsWith('\n') ? c.sent : c.sent + model.end;
            EXPECT_TRUE(sentSoon(sent, expected)) << sent.constData();
            // A scrolling PS is followed by its DS command.
            sent += sentShortly(c.sent.startsWith("PS") && model.device != 2 ? 600 : 100);
            EXPECT_TRUE(sent.startsWith(expected)) << sent.constData();
        }
        stopProgram();
    }
}

TEST_F(Automation, QueriesAnswerWhatWasLastWrittenToTheEncoder)
{
    startListening(0);
    TcpClient client(tcpPort);
    EXPECT_EQ(client.exchange("PI?\r\n"), "PI=\r\n");
    EXPECT_EQ(client.exchange(
                  "PI=c201\r\nPTY=10\r\nTP=1\r\nMS=1\r\nDI=3\r\nTEXT=Morning show\r\nDPS=RADIO 1\r\n", 7),
              "+\r\n+\r\n+\r\n+\r\n+\r\n+\r\n+\r\n");
    const struct
    {
        const char *query, *answer;
    } cases[] = {{"PI?", "PI=C201"},
                 {"pty?", "PTY=10"},
                 {"TP?", "TP=1"},
                 {"TA?", "TA="},
                 {"MS?", "MS=1"},
                 {"DI?", "DI=3"},
                 {"RT?", "RT=Morning show"},
                 {"TEXT?", "TEXT=Morning show"},
                 {"PS?", "PS=RADIO 1"},
                 {"CT?", nullptr},
                 {"AF?", nullptr}};
    for (const auto &c : cases)
        EXPECT_EQ(client.exchange(QByteArray(c.query) + "\r\n"),
                  c.answer ? QByteArray(c.answer) + "\r\n" : "!\r\n")
            << c.query;
}

TEST_F(Automation, TheSameTextInWindows1252AndInUtf8GivesTheSameBytes)
{
    startListening(0);
    TcpClient client(tcpPort);
    QByteArray first, second;
    // "Café – Ü": the dash is in the encoder's code page, the accented letters take their nearest form.
    EXPECT_EQ(client.exchange("TEXT=Caf\xe9 \x96 \xdc\r\n"), "/\r\n");
    ASSERT_TRUE(sentSoon(first, "\r\n"));
    EXPECT_EQ(client.exchange("TEXT=Caf\xc3\xa9 \xe2\x80\x93 \xc3\x9c\r\n"), "/\r\n");
    ASSERT_TRUE(sentSoon(second, "\r\n"));
    EXPECT_EQ(first, rt("Cafe \x96 U", 64));
    EXPECT_EQ(second, first);
}

TEST_F(Automation, UdpAndTheVirtualPortCarryCommandsAndOnlyAllowedSendersAreHeard)
{
    startListening(0, "Allowed senders=127.0.0.1\r\nVirtual port=1\r\n");
    QByteArray sent;
    ASSERT_TRUE(SendDatagram(udpPort, "TEXT=Over UDP\r\nPTY=5"));
    EXPECT_TRUE(sentSoon(sent, "PT5\r\n")) << sent.constData();
    EXPECT_TRUE(sent.contains(rt("Over UDP", 64))) << sent.constData();

    const QString link = runtimeFolder.path() + QStringLiteral("/quiven-automation");
    const QString port = QFileInfo(link).symLinkTarget();
    EXPECT_TRUE(port.startsWith(QStringLiteral("/dev/pts/"))) << port.toStdString();
    EXPECT_EQ(status().value(u"automation")[u"virtualPort"].toString(), port);
    const QString script = QStringLiteral(QUIVEN_SOURCE_DIR "/tests/e2e/virtual_port_client.py");
    EXPECT_EQ(OverSerialPort(script, link, "PTY=7\rTA=1\nBAD\r\n", 3), "+\r\n+\r\n!\r\n");
    sent.clear();
    EXPECT_TRUE(sentSoon(sent, "TA1\r\n")) << sent.constData();
    EXPECT_TRUE(sent.contains("PT7\r\n")) << sent.constData();
    // The playout closed the port and opens it again.
    EXPECT_EQ(OverSerialPort(script, link, "DI=2\r\n", 1), "+\r\n");

    // From 127.0.0.2, which the list does not name: dropped unanswered, whatever the transport.
    {
        TcpClient stranger(tcpPort, "127.0.0.2");
        EXPECT_EQ(stranger.exchange("PTY=9\r\n"), "");
        EXPECT_TRUE(stranger.closedSoon());
    }
    ASSERT_TRUE(SendDatagram(udpPort, "PTY=9\r\n", "127.0.0.2"));
    EXPECT_FALSE(sentShortly(500).contains("PT9"));
    const QJsonObject automation = status().value(u"automation").toObject();
    EXPECT_EQ(automation.value(u"dropped").toInteger(), 2) << QJsonDocument(automation).toJson().constData();
    EXPECT_EQ(automation.value(u"received").toInteger(), 6);
    EXPECT_EQ(automation.value(u"refused").toInteger(), 1);
    QByteArray out;
    EXPECT_EQ(run({QStringLiteral("--status")}, &out), 0);
    EXPECT_TRUE(out.contains("Automation: ASCII TCP 127.0.0.1:" + QByteArray::number(tcpPort)))
        << out.constData();
    stopProgram();
    EXPECT_FALSE(QFileInfo::exists(link)) << "the link goes with the program";
}

TEST_F(Automation, WhatWaitsForTheLinkIsAnsweredDoneInPartAndGoesOutWhenItIsUp)
{
    // COM 5 is there, so the automatic connect runs at start; COM 3, which it opens, is not yet.
    Pty other;
    ASSERT_TRUE(ports.link(5, other));
    tcpPort = FreePort();
    writeSettings("[Select device]\r\nCOM Port=COM 3\r\nDevice=0\r\n[Other settings]\r\nAuto connect=1\r\n"
                  "[Automation]\r\nTCP port=" +
                  QByteArray::number(tcpPort) + "\r\n");
    quiven = launch();
    ASSERT_TRUE(waitUntilRunning(*quiven));
    ASSERT_TRUE(QTest::qWaitFor([&] { return status().value(u"link").toString() == u"waiting"; }, WaitMs));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !status().value(u"automation")[u"listening"].toArray().isEmpty(); }, WaitMs));
    TcpClient client(tcpPort);
    EXPECT_EQ(client.exchange("TA=1\r\nTEXT=Early RT\r\n", 2), "/\r\n/\r\n");
    linkPort();
    QByteArray sent;
    EXPECT_TRUE(sentSoon(sent, rt("Early RT", 64))) << sent.constData();
    EXPECT_TRUE(sent.contains("TA1\r\n")) << sent.constData();
    EXPECT_EQ(client.exchange("TA=0\r\n"), "+\r\n");
    endKept(quiven);
}

TEST_F(Automation, UecpFramesReachTheEncoderOverTcpAndUdp)
{
    using namespace UecpTestFrames;
    const quint16 uecpTcp = FreePort(), uecpUdp = FreePort();
    startListening(0, "UECP TCP port=" + QByteArray::number(uecpTcp) + "\r\nUECP UDP port=" +
                          QByteArray::number(uecpUdp) + "\r\nSite address=5\r\nEncoder address=3\r\n");
    TcpClient client(uecpTcp);
    // Spontaneous response: every frame is acknowledged.
    QByteArray acks = client.write(Frame(5, 3, 1, CommunicationMode(2)));
    const struct
    {
        const char *name;
        QByteArray wire;
        QByteArray sent; // at the encoder, "" for nothing
    } cases[] = {
        // 0xFD, 0xFE and 0xFF inside the frame go stuffed.
        {"PI stuffed", Frame(5, 3, 2, Pi(0xFEFD)), "PI254,253\r\n"},
        {"PTY", Frame(5, 3, 3, UecpTestFrames::Pty(10)), "PT10\r\n"},
        {"TA and TP", Frame(5, 3, 4, TaTp(true, true)), "TA1\r\n"},
        {"RT, any buffer taken as replace", Frame(5, 3, 5, Rt(false, 0, 1, "Artist - Title")),
         rt("Artist - Title", 64)},
        {"PS", Frame(5, 3, 6, Ps("RADIO 1 ")), "PSRADIO 1         \r\n"},
        {"AF", Frame(5, 3, 7, Af(Bytes({106, 136}))), "AF227,0,106,136,0,0,0,0\r\n"},
        {"every encoder of site 5", Frame(5, 0, 8, Ms(false)), "MS0\r\n"},
        {"bad CRC: dropped", Frame(5, 3, 9, UecpTestFrames::Pty(11), 0x0100), ""},
        {"another encoder: dropped", Frame(5, 4, 10, UecpTestFrames::Pty(12), 0), ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The frame comes cut in two reads.
        const qsizetype half = c.wire.size() / 2;
        acks += client.write(c.wire.left(half));
        QTest::qWait(50);
        acks += client.write(c.wire.mid(half));
        QByteArray sent;
        if (c.sent.isEmpty()) {
            EXPECT_EQ(sentShortly(300), "");
            continue;
        }
        // A scrolling PS is followed by its DS command.
        EXPECT_TRUE(sentSoon(sent, c.sent.startsWith("PS") ? "DS" : c.sent)) << sent.constData();
        EXPECT_TRUE(sent.contains(c.sent)) << sent.constData();
    }
    // Each frame for this encoder is acknowledged from its addresses; the one with a bad CRC as such.
    const QByteArray last = Frame(5, 3, 9, Ack(1, 9));
    if (!acks.contains(last)) acks += client.readUntil(last);
    QByteArray expected;
    for (int sqc = 1; sqc <= 8; ++sqc)
        expected += Frame(5, 3, sqc, Ack(0, sqc));
    EXPECT_EQ(acks.toHex(' '), (expected + last).toHex(' '));
    // Over UDP: carried, never answered.
    ASSERT_TRUE(SendDatagram(uecpUdp, Frame(5, 3, 11, Di(3))));
    QByteArray sent;
    EXPECT_TRUE(sentSoon(sent, "DI3\r\n")) << sent.constData();
    const QJsonObject automation = status().value(u"automation").toObject();
    EXPECT_EQ(automation.value(u"dropped").toInteger(), 2) << QJsonDocument(automation).toJson().constData();
}

TEST_F(Automation, WhileTheDynamicTextsRunATextBecomesTheNowPlayingTitle)
{
    // A dynamic PS that is the title and a dynamic RT "On air: %NPFile%", the title's file holding "OLD".
    writeBytes(homeFile(QStringLiteral("ps.txt")), "%NPFile%");
    writeBytes(homeFile(QStringLiteral("rt.txt")), "On air: %NPFile%");
    writeBytes(homeFile(QStringLiteral("np.txt")), "OLD");
    startListening(
        0, {}, "Auto on dps=1\r\nAuto on drt=1\r\n",
        "[Dynamic RT and PS]\r\nDynamic PS=" + QFile::encodeName(homeFile(QStringLiteral("ps.txt"))) +
            "\r\nDynamic RT=" + QFile::encodeName(homeFile(QStringLiteral("rt.txt"))) +
            "\r\nScroll=" + QFile::encodeName(homeFile(QStringLiteral("np.txt"))) + "\r\nFrom file=1\r\n");
    QByteArray sent;
    ASSERT_TRUE(sentSoon(sent, "PSOLD     \r\n")) << sent.constData();
    TcpClient client(tcpPort);
    // Handed to the dynamic texts, which send it with their next rebuild: done in part, not yet on air.
    EXPECT_EQ(client.exchange("TEXT=Artist - Title\r\n"), "/\r\n");
    EXPECT_TRUE(sentSoon(sent, rt("On air: Artist - Title", 64))) << sent.constData();
    EXPECT_EQ(client.exchange("DPS=NEWS\r\n"), "/\r\n");
    EXPECT_TRUE(sentSoon(sent, "PSNEWS    \r\n")) << sent.constData();
    EXPECT_EQ(status().value(u"nowPlaying")[u"title"].toString(), u"NEWS");
}
