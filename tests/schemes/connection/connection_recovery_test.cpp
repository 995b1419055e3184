// SPDX-License-Identifier: GPL-3.0-or-later
// The connection panel left alone: a device pulled and plugged back while connected, a port that appears
// after a start that found none, and a port whose reader stops reading.
#include "schemes/connection/ConnectionPanelFixture.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

namespace {

constexpr int ReopenWaitMs = 15000;

class ConnectionRecoveryTest : public ConnectionPanelFixture
{
  protected:
    bool statusEndsWith(const char *text)
    {
        return waitUntil([&] { return statusText().endsWith(text); }, ReopenWaitMs);
    }
};

TEST_F(ConnectionRecoveryTest, APulledDeviceIsOpenedAgainWhenItIsBack)
{
    auto pulled = std::make_unique<Pty>();
    linkPort(3, *pulled);
    start();
    fire(ConnectionPanel::ConnectLink);
    rec.entries.clear();
    // Pulled twice: the second time the link is already one that came back.
    for (int round = 0; round < 2; ++round) {
        pulled->closeMaster();
        fire(ConnectionPanel::SendToEncoder, QByteArray("PS LOST\r\n"));
        ASSERT_TRUE(statusEndsWith("Device lost! Reconnecting...")) << round;
        EXPECT_EQ(topPicture(), "Failure picture");
        EXPECT_EQ(ToString(pull(ConnectionPanel::LinkStateName)), "lost");
        EXPECT_EQ(ToString(pull(ConnectionPanel::PendingCommands)), "PS LOST\r\n");
        QTest::qWait(500); // retries while the device is away
        pulled = std::make_unique<Pty>();
        linkPort(3, *pulled);
        ASSERT_TRUE(statusEndsWith("Device back. Connect successfully.")) << round;
        EXPECT_EQ(topPicture(), "Success picture");
        EXPECT_EQ(ToInteger(pull(ConnectionPanel::LinkConnected)), 1);
        EXPECT_EQ(pulled->read(9), QByteArray("PS LOST\r\n")) << "the text that did not go out, now";
        for (const QByteArray &command : {QByteArray("RT BACK\r\n"), QByteArray("PT11\r\n")}) {
            fire(ConnectionPanel::SendToEncoder, command);
            EXPECT_EQ(pulled->read(command.size()), command) << round;
        }
    }
    // The text handed over while the device was away is kept, and written when it is back.
    const std::vector<uint16_t> round{ConnectionPanel::TextKept,
                                      ConnectionPanel::LinkLost,
                                      ConnectionPanel::ConnectedFlagChanged,
                                      ConnectionPanel::LinkLost,
                                      ConnectionPanel::ConnectedFlagChanged,
                                      ConnectionPanel::DeviceBack,
                                      ConnectionPanel::TextSent,
                                      ConnectionPanel::TextSent,
                                      ConnectionPanel::TextSent};
    std::vector<uint16_t> rounds = round;
    rounds.insert(rounds.end(), round.begin(), round.end());
    EXPECT_EQ(rec.order(), rounds) << "a round: the kept text, the link lost (1, not connected) and back (0, "
                                      "connected), one return of the device, the kept text and two more";
    EXPECT_EQ(rec.texts(ConnectionPanel::LinkLost), (Texts{"1", "0", "1", "0"}));
    EXPECT_EQ(rec.texts(ConnectionPanel::ConnectedFlagChanged), (Texts{"0", "1", "0", "1"}));
}

TEST_F(ConnectionRecoveryTest, DisconnectStopsTheRetries)
{
    auto pulled = std::make_unique<Pty>();
    linkPort(3, *pulled);
    start();
    fire(ConnectionPanel::ConnectLink);
    pulled->closeMaster();
    fire(ConnectionPanel::SendToEncoder, QByteArray("PS LOST\r\n"));
    ASSERT_TRUE(statusEndsWith("Device lost! Reconnecting..."));
    fire(ConnectionPanel::DisconnectLink);
    pulled = std::make_unique<Pty>();
    linkPort(3, *pulled);
    QTest::qWait(4000); // longer than a retry interval
    EXPECT_FALSE(pulled->slaveOpenElsewhere());
    EXPECT_TRUE(statusText().endsWith("Device:\nQuiven 10(Stand Alone)\n"));
    EXPECT_TRUE(control("Connect")->isEnabled());
}

TEST_F(ConnectionRecoveryTest, APortAppearingAfterAnEmptyStartMakesThePanelUsable)
{
    writeBytes(homeFile("rds.ini"), "[Select device]\r\nCOM Port=COM 7\r\n");
    start();
    fire(ConnectionPanel::CheckPorts, 4); // as the main window does; the rescans re-run it
    m_window.show();
    EXPECT_TRUE(control("Can not find free\r\nCOM ports!")->isVisible());
    EXPECT_FALSE(control("Connect")->isEnabled());

    Pty com5, com7;
    linkPort(7, com7);
    linkPort(5, com5);
    ASSERT_TRUE(waitUntil([&] { return !rec.texts(ConnectionPanel::PortsAvailable).empty(); }, ReopenWaitMs));
    EXPECT_EQ(rec.texts(ConnectionPanel::PortsAvailable), std::vector<QByteArray>{"4"});
    EXPECT_TRUE(portItems().contains("COM 7"));
    EXPECT_FALSE(control("Can not find free\r\nCOM ports!")->isVisible());
    for (const char *name : {"Connect", "Rescan", "COM-Port", "Device list"})
        EXPECT_TRUE(control(name)->isEnabled()) << name;
    EXPECT_EQ(topPicture(), "Ports found picture");

    // The remembered port is chosen, as at start, not the first one found.
    EXPECT_EQ(control<QComboBox>("COM-Port")->currentText(), "COM 7");
    fire(ConnectionPanel::ConnectLink);
    fire(ConnectionPanel::SendToEncoder, QByteArray("RM\r\n"));
    EXPECT_EQ(com7.read(4), QByteArray("RM\r\n"));
    QTest::qWait(3500); // the rescans have stopped: the ports are not scanned again under the open link
    EXPECT_EQ(rec.texts(ConnectionPanel::PortsAvailable).size(), 1u);
}

TEST_F(ConnectionRecoveryTest, AStalledPortKeepsTheWindowAnsweringAndSendsCurrentTextsLater)
{
    Pty com3;
    linkPort(3, com3);
    start();
    fire(ConnectionPanel::ConnectLink);

    // Nobody reads the other side: texts are sent every 20 ms for three seconds, far more than the
    // pseudo-terminal holds, while a 10 ms timer measures how long the event loop goes unanswered.
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { longestGap = qMax(longestGap, sinceTick.restart()); });
    int sent = 0;
    QTimer sender;
    QObject::connect(&sender, &QTimer::timeout, [&] {
        fire(ConnectionPanel::SendToEncoder,
             QByteArray("RT ") + QByteArray(250, char('a' + sent++ % 26)) + "\r\n");
    });
    sinceTick.start();
    ticker.start(10);
    sender.start(20);
    QTest::qWait(3000);
    sender.stop();
    ticker.stop();
    EXPECT_LT(longestGap, 500);

    // The stale texts are dropped; once the other side reads again, a new text arrives and it is the last
    // thing the device gets.
    QTest::qWait(2500);
    const QByteArray current("PS CURRENT\r\n");
    fire(ConnectionPanel::SendToEncoder, current);
    QByteArray received;
    waitUntil(
        [&] {
            received += com3.readAvailable();
            return received.endsWith(current);
        },
        10000);
    EXPECT_TRUE(received.endsWith(current));
    EXPECT_LT(received.size(), 300 * 1024) << "the bytes waiting for the port are bounded";
}

} // namespace
