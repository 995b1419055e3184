// SPDX-License-Identifier: GPL-3.0-or-later
// The real executable left to itself with "Auto connect" on: it opens the port it connected last time and
// no other, waits for that port while it is not there, and says in its error log why it cannot open it.
#include "ExecutableFixture.h"
#include "support/DeniedDevice.h"

#include <QSerialPort>

namespace {

class RememberedPort : public ExecutableFixture
{
  protected:
    QByteArray com3Path() const { return QFile::encodeName(ports.path()) + "/COM3"; }
    // `selection`, then automatic connect and dynamic PS and RT from ps.txt and rt.txt.
    QByteArray stationSettings(const QByteArray &selection) const
    {
        return selection +
               "[Other settings]\r\nAuto connect=1\r\nAuto on dps=1\r\nAuto on drt=1\r\n"
               "[Dynamic RT and PS]\r\nDynamic PS=" +
               QFile::encodeName(homeFile(QStringLiteral("ps.txt"))) +
               "\r\nDynamic RT=" + QFile::encodeName(homeFile(QStringLiteral("rt.txt"))) +
               "\r\nFrom file=1\r\n";
    }
};

TEST_F(RememberedPort, TheConnectedPortIsRememberedAndOpenedAgainBesideAnother)
{
    writeBytes(homeFile(QStringLiteral("ps.txt")), "NEWS");
    writeSettings(stationSettings(""));
    linkPort();
    {
        // The first start knows no port: the one found is preselected and connected.
        const auto quiven = launch();
        ASSERT_TRUE(waitUntilRunning(*quiven));
        QByteArray sent;
        EXPECT_TRUE(sentSoon(sent, "PSNEWS    \r\n")) << sent.constData();
        terminate(*quiven);
        ASSERT_EQ(waitForExit(*quiven), 0);
    }
    EXPECT_TRUE(settings().contains("COM Port=COM 3\r\n")) << settings().constData();

    // The next start finds a built-in port first in the list.
    Pty com1;
    ASSERT_TRUE(ports.link(1, com1));
    const auto quiven = launch();
    ASSERT_TRUE(waitUntilRunning(*quiven));
    QByteArray sent;
    EXPECT_TRUE(sentSoon(sent, "PSNEWS    \r\n")) << sent.constData();
    EXPECT_FALSE(holds(*quiven, com1));
    terminate(*quiven);
    EXPECT_EQ(waitForExit(*quiven), 0);
    EXPECT_EQ(com1.readAvailable(), QByteArray()) << "the other port gets nothing";
}

TEST_F(RememberedPort, ThePortPluggedInLaterIsConnectedAndGetsTheStartUpTexts)
{
    writeBytes(homeFile(QStringLiteral("ps.txt")), "NEWS");
    writeBytes(homeFile(QStringLiteral("rt.txt")), "MORNING SHOW");
    writeSettings(stationSettings("[Select device]\r\nCOM Port=COM 3\r\nDevice=0\r\n"));
    Pty com1;
    ASSERT_TRUE(ports.link(1, com1));
    const auto quiven = launch({}, {}, Launch{{}, {}, true});
    ASSERT_TRUE(waitUntilRunning(*quiven));
    QByteArray log;
    EXPECT_TRUE(loggedSoon(*quiven, log, "Waiting for COM 3: No such device: " + com3Path()))
        << log.constData();
    QTest::qWait(10000); // the adapter is plugged in 10 s after the start, long after the start-up actions
    linkPort();
    QByteArray sent;
    EXPECT_TRUE(sentSoon(sent, "PSNEWS    \r\n")) << sent.constData();
    EXPECT_TRUE(sentSoon(sent, "MORNING SHOW")) << sent.constData();
    EXPECT_EQ(com1.readAvailable(), QByteArray()) << "the other port gets nothing";
    terminate(*quiven);
    EXPECT_EQ(waitForExit(*quiven), 0);
}

TEST_F(RememberedPort, APortWithoutPermissionAndABusyPortEachTellTheirReason)
{
    QString whyNot;
    const QString denied = DeniedDevicePath(whyNot);
    const struct
    {
        const char *cause;
        bool busy;
        QByteArray reason;
    } cases[] = {{"permission", false, "Permission denied: " + com3Path() + " / " + DeniedDeviceHint(denied)},
                 {"busy", true, "Port busy: another program holds " + com3Path()}};
    Pty com1;
    ASSERT_TRUE(ports.link(1, com1));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cause);
        if (!c.busy && denied.isEmpty()) continue; // skipped below
        writeSettings("[Select device]\r\nCOM Port=COM 3\r\n[Other settings]\r\nAuto connect=1\r\n");
        ASSERT_TRUE(c.busy ? ports.link(3, pty) : ports.link(3, denied));
        // Another program holding the device: its lock file and its exclusive mode.
        QSerialPort holder(pty.slavePath());
        if (c.busy) {
            ASSERT_TRUE(holder.open(QIODevice::ReadWrite));
        }
        const auto quiven = launch({}, {}, Launch{{}, {}, true});
        ASSERT_TRUE(waitUntilRunning(*quiven));
        QByteArray log;
        EXPECT_TRUE(loggedSoon(*quiven, log, "Waiting for COM 3: " + c.reason)) << log.constData();
        if (c.busy) {
            holder.close(); // the other program lets go: the wait ends
            EXPECT_TRUE(QTest::qWaitFor([&] { return holdsPort(*quiven); }, WaitMs));
        }
        terminate(*quiven);
        EXPECT_EQ(waitForExit(*quiven), 0);
    }
    if (denied.isEmpty()) GTEST_SKIP() << "the permission case did not run: " << whyNot.toStdString();
}

} // namespace
