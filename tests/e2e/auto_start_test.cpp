// SPDX-License-Identifier: GPL-3.0-or-later
// The real executable left to itself: the start-up options connect to the encoder and start the dynamic
// texts without a click.
#include "ExecutableFixture.h"

namespace {
class AutoStart : public ExecutableFixture
{
};
} // namespace

TEST_F(AutoStart, AutoConnectAndAutoDynamicTextsSendTheFilesTexts)
{
    writeBytes(homeFile(QStringLiteral("ps.txt")), "NEWS");
    writeBytes(homeFile(QStringLiteral("rt.txt")), "MORNING SHOW");
    writeSettings("[Select device]\r\nCOM Port=COM 3\r\nDevice=0\r\n"
                  "[Other settings]\r\nAuto connect=1\r\nAuto on dps=1\r\nAuto on drt=1\r\n"
                  "[Dynamic RT and PS]\r\nDynamic PS=" +
                  QFile::encodeName(homeFile(QStringLiteral("ps.txt"))) + "\r\nDynamic RT=" +
                  QFile::encodeName(homeFile(QStringLiteral("rt.txt"))) + "\r\nFrom file=1\r\n");
    linkPort();
    const auto quiven = launch();
    ASSERT_TRUE(waitUntilRunning(*quiven));
    // The PS and RT commands (they reach the encoder only over the link the program opened itself), in
    // either order, perhaps among others.
    QByteArray sent;
    const auto both = [&] {
        sent += pty.readAvailable();
        return sent.contains("PSNEWS    \r\n") && sent.contains("MORNING SHOW");
    };
    EXPECT_TRUE(QTest::qWaitFor(both, WaitMs)) << sent.constData();
    terminate(*quiven);
    EXPECT_EQ(waitForExit(*quiven), 0);
}

// A stored "Start Quiven on system startup" renews the desktop session's entry at every start; when that
// cannot be written, the program says so in its log and starts as usual (no box waits for a click).
TEST_F(AutoStart, AnEntryThatCannotBeWrittenAtStartIsOnlyLogged)
{
    writeBytes(config() + QStringLiteral("/autostart"), "a file where the folder should be");
    writeSettings("[Other settings]\r\nAutorun=1\r\nNo show logo=1\r\n");
    Launch logged;
    logged.keepLog = true;
    const auto quiven = launch({}, QProcessEnvironment(), logged);
    ASSERT_TRUE(waitUntilRunning(*quiven)) << quiven->readAllStandardError().constData();
    terminate(*quiven);
    EXPECT_EQ(waitForExit(*quiven), 0);
    const QByteArray log = quiven->readAllStandardError();
    EXPECT_TRUE(log.contains("registry value \"Quiven\"") && log.contains("cannot be written"))
        << log.constData();
    EXPECT_TRUE(settings().contains("Autorun=1")) << "the setting stays";
}
