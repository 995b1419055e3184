// SPDX-License-Identifier: GPL-3.0-or-later
// The real executable on a port mapped to a serial device server on the loopback: ser2net in front of the
// pseudo-terminal in raw TCP mode and with RFC 2217, the commands that reach the encoder, the line the
// program set, the server away and back with the dynamic texts sent again, and a server not there at start
// waited for with the reason in the status.
#include "CommandLineFixture.h"
#include "support/DeviceServer.h"

#include <optional>

namespace {

class NetworkLink : public CommandLine
{
  protected:
    // The program started with COM7 mapped to `target` (rds.ini's section "Ports"), model 0, connecting
    // at start, with the sections in `more`.
    void startOn(const QString &target, const QByteArray &more = {})
    {
        writeSettings(
            "[Select device]\r\nCOM Port=COM 7\r\nDevice=0\r\n[Other settings]\r\nAuto connect=1\r\n" + more +
            "[Ports]\r\nCOM7=" + target.toLatin1() + "\r\n");
        Launch how;
        how.keepLog = true;
        quiven = launch({}, {}, how);
        ASSERT_TRUE(waitUntilRunning(*quiven));
    }
    // ser2net in front of the pseudo-terminal, started.
    void serve(DeviceServer::Mode mode, const QByteArray &line = "9600n81")
    {
        server.emplace(mode, pty.slavePath(), line);
        ASSERT_TRUE(server->start()) << server->output().constData();
    }
    // Until the status reads the link `state`.
    bool linkIs(const char *state)
    {
        CommandClient client;
        return client.connect() &&
               QTest::qWaitFor(
                   [&] {
                       return client.ask(R"({"cmd":"status"})").value(u"link").toString() ==
                              QLatin1String(state);
                   },
                   WaitMs);
    }
    QByteArray sendAndRead(const char *field, const char *value)
    {
        EXPECT_EQ(run({QStringLiteral("--send"), QString::fromLatin1(field), QString::fromLatin1(value)}), 0);
        return sentLine();
    }

    // Ended after the program (TearDown), before the pseudo-terminal.
    std::optional<DeviceServer> server;
};

} // namespace

TEST_F(NetworkLink, EveryPageCommandReachesTheEncoderThroughRawTcp)
{
    serve(DeviceServer::RawTcp);
    startOn(server->target());
    ASSERT_TRUE(linkIs("connected")) << quiven->readAllStandardError().constData();
    pty.read(4096, 300);
    expectEverySendFieldArrives();
    EXPECT_EQ(run({QStringLiteral("--ta"), QStringLiteral("off")}), 0);
    EXPECT_EQ(sentLine(), "TA0\r\n");
    QByteArray out;
    ASSERT_EQ(run({QStringLiteral("--status")}, &out), 0);
    EXPECT_TRUE(out.contains("connected to COM 7")) << out.constData();
}

TEST_F(NetworkLink, Rfc2217SetsTheLineThePortAsksForAndCarriesTheCommands)
{
    // The server opens the device with other settings (and hardware flow control) than the port asks for.
    serve(DeviceServer::Rfc2217, "19200e72,rtscts");
    startOn(server->target());
    ASSERT_TRUE(linkIs("connected")) << quiven->readAllStandardError().constData();
    pty.read(4096, 300);
    // 9600 baud, 8 data bits, no parity, one stop bit, no hardware flow control.
    EXPECT_EQ(DeviceLine(pty.slavePath()), "9600n81");
    EXPECT_EQ(sendAndRead("pi", "C201"), "PI194,1\r\n");
    EXPECT_EQ(run({QStringLiteral("--ta"), QStringLiteral("on")}), 0);
    EXPECT_EQ(sentLine(), "TA1\r\n");
}

TEST_F(NetworkLink, TheServerStoppedIsALostLinkAndItsReturnGetsTheDynamicTextsAgain)
{
    writeBytes(homeFile(QStringLiteral("rt.txt")), "Night news at ten");
    const QByteArray rt = "RT" + QByteArray("Night news at ten").leftJustified(64) + "\r\n";
    serve(DeviceServer::RawTcp);
    startOn(server->target(), "Auto on drt=1\r\n[Dynamic RT and PS]\r\nDynamic RT=" +
                                  QFile::encodeName(homeFile(QStringLiteral("rt.txt"))) +
                                  "\r\nFrom file=1\r\n");
    QByteArray sent;
    ASSERT_TRUE(sentSoon(sent, rt)) << sent.constData();

    server->stop();
    ASSERT_TRUE(linkIs("lost"));
    QJsonObject away = status();
    EXPECT_EQ(away.value(u"linkReason").toString(), u"The device server closed the connection");
    QByteArray log;
    EXPECT_TRUE(loggedSoon(*quiven, log, "Link lost: COM 7: The device server closed the connection"))
        << log.constData();
    pty.readAvailable();

    ASSERT_TRUE(server->start()) << server->output().constData();
    ASSERT_TRUE(linkIs("connected"));
    sent.clear();
    EXPECT_TRUE(sentSoon(sent, rt)) << sent.constData();
    EXPECT_TRUE(loggedSoon(*quiven, log, "Link back: COM 7 is open again")) << log.constData();
}

TEST_F(NetworkLink, AServerNotThereAtStartIsWaitedForWithTheReasonInTheStatus)
{
    server.emplace(DeviceServer::RawTcp, pty.slavePath());
    startOn(server->target());
    ASSERT_TRUE(linkIs("waiting"));
    const QByteArray reason = "Connection refused by 127.0.0.1:" + QByteArray::number(server->port());
    EXPECT_EQ(status().value(u"linkReason").toString(), QString::fromLatin1(reason));
    QByteArray out;
    ASSERT_EQ(run({QStringLiteral("--status")}, &out), 0);
    EXPECT_TRUE(out.contains("not connected: waiting for COM 7 (" + reason + ")")) << out.constData();
    QByteArray log;
    EXPECT_TRUE(loggedSoon(*quiven, log, "Waiting for COM 7: " + reason)) << log.constData();
    EXPECT_EQ(run({QStringLiteral("--send"), QStringLiteral("pty"), QStringLiteral("10")}), 4) << "kept";

    // The server comes up: the next attempt connects, and what was kept goes out.
    ASSERT_TRUE(server->start()) << server->output().constData();
    ASSERT_TRUE(linkIs("connected"));
    QByteArray sent;
    EXPECT_TRUE(sentSoon(sent, "PT10\r\n")) << sent.constData();
    EXPECT_TRUE(loggedSoon(*quiven, log, "COM 7 is there: connected")) << log.constData();
}
