// SPDX-License-Identifier: GPL-3.0-or-later
// The connection panel on a port rds.ini maps to a serial device server: the connect that goes on in the
// background, what the panel shows meanwhile, a Disconnect that cancels it, and the reason of one that
// failed.
#include "schemes/connection/ConnectionPanelFixture.h"
#include "support/DeviceServer.h"
#include "support/IdentityFolders.h"

#include <QPushButton>
#include <QTcpServer>

namespace {

constexpr int WaitMs = 15000;

class ConnectionNetworkTest : public ConnectionPanelFixture
{
  protected:
    // The panel started with COM7 mapped to `target` and remembered.
    void startOn(const QString &target)
    {
        writeBytes(homeFile("rds.ini"),
                   "[Select device]\r\nCOM Port=COM 7\r\n[Ports]\r\nCOM7=" + target.toLatin1() + "\r\n");
        start();
        m_window.show();
    }
    QByteArray linkState() { return ToString(pull(ConnectionPanel::LinkStateName)); }

    // Clears the port map the panel loaded.
    IdentityFolders folders;
};

} // namespace

TEST_F(ConnectionNetworkTest, AConnectGoesOnInTheBackgroundAndADisconnectCancelsIt)
{
    // A server that takes the connection and never answers the com port option.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    const QByteArray endpoint = "127.0.0.1:" + QByteArray::number(silent.serverPort());
    startOn("rfc2217://" + endpoint);
    EXPECT_EQ(portItems(), QStringList{"COM 7"});

    fire(ConnectionPanel::ConnectLink);
    EXPECT_TRUE(statusText().endsWith("\nConnecting to COM 7...")) << statusText().toStdString();
    EXPECT_EQ(linkState(), "connecting");
    EXPECT_EQ(ToString(pull(ConnectionPanel::LinkReason)), "");
    EXPECT_EQ(ToInteger(pull(ConnectionPanel::LinkConnected)), 0);
    EXPECT_FALSE(control("Connect")->isEnabled());
    EXPECT_TRUE(control("Disconnect")->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return silent.hasPendingConnections(); }, WaitMs));

    QTest::mouseClick(control<QPushButton>("Disconnect"), Qt::LeftButton);
    EXPECT_EQ(linkState(), "disconnected");
    EXPECT_TRUE(control("Connect")->isEnabled());
    // The connection it had made is closed.
    QTcpSocket *taken = silent.nextPendingConnection();
    ASSERT_NE(taken, nullptr);
    EXPECT_TRUE(waitUntil([&] { return taken->state() == QAbstractSocket::UnconnectedState; }, WaitMs));

    // Left to run, it fails with the reason, and the panel is as after any failed connect.
    QTest::mouseClick(control<QPushButton>("Connect"), Qt::LeftButton);
    const QString said = "Connect failed!\nNo answer from " + QString::fromLatin1(endpoint) + " within 5 s";
    ASSERT_TRUE(waitUntil([&] { return statusText().endsWith(said); }, WaitMs)) << statusText().toStdString();
    EXPECT_EQ(linkState(), "failed");
    EXPECT_EQ(ToString(pull(ConnectionPanel::LinkReason)), said.mid(16).toLatin1());
    EXPECT_TRUE(control("Connect")->isEnabled());
    EXPECT_FALSE(control("Disconnect")->isEnabled());
    EXPECT_TRUE(control("Failure picture")->isVisible());
}

TEST_F(ConnectionNetworkTest, AConnectThatGetsThroughIsConnectedAndSends)
{
    Pty device;
    DeviceServer server(DeviceServer::RawTcp, device.slavePath());
    ASSERT_TRUE(server.start()) << server.output().constData();
    startOn(server.target());
    fire(ConnectionPanel::ConnectLink);
    ASSERT_TRUE(waitUntil([&] { return statusText().endsWith("\nConnect successfully."); }, WaitMs))
        << statusText().toStdString();
    EXPECT_EQ(linkState(), "connected");
    EXPECT_TRUE(control("Success picture")->isVisible());
    fire(ConnectionPanel::SendToEncoder, QByteArray("RT NET\r\n"));
    EXPECT_EQ(device.read(8), QByteArray("RT NET\r\n"));
    fire(ConnectionPanel::DisconnectLink);
    EXPECT_EQ(linkState(), "disconnected");
}

TEST_F(ConnectionNetworkTest, TheAutomaticConnectWaitsForAServerItDoesNotReach)
{
    Pty device;
    DeviceServer server(DeviceServer::RawTcp, device.slavePath());
    startOn(server.target());
    fire(ConnectionPanel::ConnectLink);
    EXPECT_EQ(linkState(), "connecting");
    ASSERT_TRUE(waitUntil([&] { return linkState() == "waiting"; }, WaitMs));
    const QByteArray reason = "Connection refused by 127.0.0.1:" + QByteArray::number(server.port());
    EXPECT_EQ(ToString(pull(ConnectionPanel::LinkReason)), reason);
    EXPECT_TRUE(statusText().endsWith("COM 7 does not open, waiting:\n" + QString::fromLatin1(reason)))
        << statusText().toStdString();

    // The server comes up: a rescan's attempt connects.
    ASSERT_TRUE(server.start()) << server.output().constData();
    ASSERT_TRUE(waitUntil([&] { return linkState() == "connected"; }, WaitMs)) << statusText().toStdString();
    fire(ConnectionPanel::SendToEncoder, QByteArray("RT NET\r\n"));
    EXPECT_EQ(device.read(8), QByteArray("RT NET\r\n"));
    fire(ConnectionPanel::DisconnectLink);
    EXPECT_EQ(linkState(), "disconnected");
}
