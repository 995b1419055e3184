// SPDX-License-Identifier: GPL-3.0-or-later
// The real executable and a re-plugged adapter: the port's link pointed at a pseudo-terminal with one
// stable name, then at another with another name, is refused with both names in its log and its status.
#include "CommandLineFixture.h"
#include "support/IdentityFolders.h"

namespace {

class DeviceIdentity : public CommandLine
{
  protected:
    IdentityFolders folders;
};

TEST_F(DeviceIdentity, AnAdapterReplacedByAnotherIsNotConnectedAndBothNamesAreShown)
{
    ASSERT_TRUE(folders.linkById("usb-FTDI_A-port0", pty.slavePath()));
    Launch how;
    how.keepLog = true;
    startConnected(how);

    Pty other;
    ASSERT_TRUE(folders.unlinkById("usb-FTDI_A-port0"));
    ASSERT_TRUE(folders.linkById("usb-Prolific_B-port0", other.slavePath()));
    ASSERT_TRUE(ports.link(3, other));
    pty.closeMaster();
    const QByteArray reason =
        "COM3 is now usb-Prolific_B-port0, not usb-FTDI_A-port0 as before: not connected";
    QByteArray log;
    EXPECT_TRUE(loggedSoon(*quiven, log, "Link lost: " + reason)) << log.constData();
    const QJsonObject state = status();
    EXPECT_EQ(state.value(u"link").toString(), "lost");
    EXPECT_EQ(state.value(u"linkReason").toString(), QString::fromLatin1(reason))
        << QJsonDocument(state).toJson().constData();
    QByteArray out;
    ASSERT_EQ(run({QStringLiteral("--status")}, &out), 0);
    EXPECT_TRUE(out.contains(reason)) << out.constData();
    EXPECT_FALSE(holds(*quiven, other));

    // Remembered in rds.ini: a new start refuses the other adapter as well.
    endKept(quiven);
    EXPECT_TRUE(settings().contains("COM3 identity=usb-FTDI_A-port0\r\n")) << settings().constData();
    quiven = launch({}, {}, how);
    ASSERT_TRUE(waitUntilRunning(*quiven));
    log.clear();
    EXPECT_TRUE(loggedSoon(*quiven, log, "Connect failed! COM 3: " + reason)) << log.constData();
    EXPECT_FALSE(holds(*quiven, other));
}

} // namespace
