// SPDX-License-Identifier: GPL-3.0-or-later
// What the connection panel says about its link: why a connect failed, which port it remembers, the wait
// for a remembered port that is not there, and the one state picture it shows.
#include "schemes/connection/ConnectionPanelFixture.h"
#include "support/DeniedDevice.h"

#include <QPushButton>
#include <QSerialPort>

namespace {

constexpr int WaitMs = 15000;

class ConnectionLinkTest : public ConnectionPanelFixture
{
  protected:
    QString comPath(int number) const { return ports.path() + QStringLiteral("/COM%1").arg(number); }
    QStringList visiblePictures()
    {
        QStringList shown;
        for (const char *name : {"Ports found picture", "Idle picture", "Failure picture", "Success picture"})
            if (control(name)->isVisible()) shown << QString::fromLatin1(name);
        return shown;
    }
    Pty com3;
    Pty com7;
};

TEST_F(ConnectionLinkTest, AFailedConnectSaysWhyUntilTheNextAttempt)
{
    QString whyNot;
    const QString denied = DeniedDevicePath(whyNot);
    const QString holds = QStringLiteral("Port busy: another program holds ");
    const struct
    {
        const char *cause;
        QString target; // what COM3 names at the connect; empty: nothing
        QString reason;
    } cases[] = {{"missing", QString(), "No such device: " + comPath(3)},
                 {"permission", denied,
                  "Permission denied: " + comPath(3) + "\n" + QString::fromLatin1(DeniedDeviceHint(denied))},
                 {"busy", com3.slavePath(), holds + comPath(3)}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cause);
        if (c.target.isEmpty() && QByteArray(c.cause) == "permission") continue; // skipped below
        linkPort(3, com3);
        start();
        QFile::remove(comPath(3));
        if (!c.target.isEmpty()) {
            ASSERT_TRUE(QFile::link(c.target, comPath(3)));
        }
        // Another program holding the device: its lock file and its exclusive mode.
        QSerialPort holder(com3.slavePath());
        if (QByteArray(c.cause) == "busy") {
            ASSERT_TRUE(holder.open(QIODevice::ReadWrite));
        }
        m_window.show();
        QTest::mouseClick(control<QPushButton>("Connect"), Qt::LeftButton);
        const QString said = "Connect failed!\n" + c.reason;
        EXPECT_TRUE(statusText().endsWith(said)) << statusText().toStdString();
        // What the retry runs 5 seconds later; the reason stays.
        fire(ConnectionPanel::DisconnectLink);
        EXPECT_TRUE(control("Connect")->isEnabled());
        EXPECT_TRUE(statusText().endsWith(said)) << statusText().toStdString();

        holder.close();
        QFile::remove(comPath(3));
        linkPort(3, com3);
        QTest::mouseClick(control<QPushButton>("Connect"), Qt::LeftButton);
        EXPECT_TRUE(statusText().endsWith("\nConnect successfully.")) << statusText().toStdString();
        fire(ConnectionPanel::DisconnectLink);
        EXPECT_TRUE(statusText().endsWith("Device:\nQuiven 10(Stand Alone)\n"))
            << "the next attempt clears it";
    }
    if (denied.isEmpty()) GTEST_SKIP() << "the permission case did not run: " << whyNot.toStdString();
}

TEST_F(ConnectionLinkTest, AConnectRemembersThePortItOpened)
{
    linkPort(3, com3);
    linkPort(7, com7);
    start(); // nothing remembered: the first port is preselected
    fire(ConnectionPanel::ConnectLink);
    ASSERT_TRUE(com3.slaveOpenElsewhere());
    EXPECT_EQ(rec.texts(ConnectionPanel::SelectionChanged).size(), 1u) << "the autosave hears of it";
    fire(ConnectionPanel::SaveSelection);
    EXPECT_TRUE(readBytes(homeFile("rds.ini")).contains("COM Port=COM 3\r\n"));

    fire(ConnectionPanel::DisconnectLink);
    fire(ConnectionPanel::ConnectLink);
    EXPECT_EQ(rec.texts(ConnectionPanel::SelectionChanged).size(), 1u)
        << "the same port again changes nothing";
}

TEST_F(ConnectionLinkTest, TheAutomaticConnectWaitsForTheRememberedPortAndTakesNoOther)
{
    writeBytes(homeFile("rds.ini"), "[Select device]\r\nCOM Port=COM 7\r\n");
    linkPort(3, com3);
    start();
    m_window.show();
    fire(ConnectionPanel::ConnectLink);
    EXPECT_TRUE(statusText().endsWith("\nWaiting for COM 7...\nNo such device: " + comPath(7)))
        << statusText().toStdString();
    EXPECT_EQ(ToInteger(pull(ConnectionPanel::LinkConnected)), 0);
    EXPECT_FALSE(com3.slaveOpenElsewhere());
    EXPECT_EQ(visiblePictures(), QStringList{"Failure picture"});
    EXPECT_TRUE(control("Connect")->isEnabled()) << "the operator may still choose";

    linkPort(7, com7);
    ASSERT_TRUE(waitUntil([&] { return statusText().endsWith("\nConnect successfully."); }, WaitMs));
    EXPECT_EQ(control<QComboBox>("COM-Port")->currentText(), "COM 7");
    EXPECT_EQ(rec.texts(ConnectionPanel::DeviceBack).size(), 1u) << "the pages send again";
    fire(ConnectionPanel::SendToEncoder, QByteArray("RM\r\n"));
    EXPECT_EQ(com7.read(4), QByteArray("RM\r\n"));
    EXPECT_EQ(com3.readAvailable(), QByteArray());
    QTest::qWait(3500); // longer than a rescan interval: the wait is over
    EXPECT_TRUE(statusText().endsWith("\nConnect successfully."));
}

TEST_F(ConnectionLinkTest, APortThereButRefusedIsToldAtStartInPlaceOfTheWarningAndTakenOnceAllowed)
{
    QString whyNot;
    const QString denied = DeniedDevicePath(whyNot);
    if (denied.isEmpty()) GTEST_SKIP() << "no refused device here: " << whyNot.toStdString();
    ASSERT_TRUE(QFile::link(denied, comPath(3)));
    start();
    m_window.show();
    const char *const warning = "Can not find free\r\nCOM ports!";
    const QString told = "\nCan not open COM 3:\nPermission denied: " + comPath(3) + "\n";
    EXPECT_TRUE(statusText().contains(told)) << statusText().toStdString();
    EXPECT_FALSE(statusText().endsWith(told)) << "what to do follows";
    EXPECT_FALSE(control(warning)->isVisible());
    for (const char *name : {"Connect", "Rescan", "COM-Port", "Device list"})
        EXPECT_FALSE(control(name)->isEnabled()) << name;

    // Nothing there any more: the warning again, at the next rescan.
    QFile::remove(comPath(3));
    ASSERT_TRUE(waitUntil([&] { return control(warning)->isVisible(); }, WaitMs));
    EXPECT_FALSE(statusText().contains("Can not open")) << statusText().toStdString();

    // Refused again, then allowed: the rescans take it.
    ASSERT_TRUE(QFile::link(denied, comPath(3)));
    ASSERT_TRUE(waitUntil([&] { return statusText().contains(told); }, WaitMs));
    EXPECT_FALSE(control(warning)->isVisible());
    QFile::remove(comPath(3));
    linkPort(3, com3);
    ASSERT_TRUE(waitUntil([&] { return control("Connect")->isEnabled(); }, WaitMs));
    EXPECT_EQ(portItems(), QStringList{"COM 3"});
    EXPECT_EQ(rec.texts(ConnectionPanel::PortsAvailable).size(), 1u) << "the start-up actions follow";
    EXPECT_FALSE(statusText().contains("Can not open")) << statusText().toStdString();
    EXPECT_FALSE(control(warning)->isVisible());
}

TEST_F(ConnectionLinkTest, TheWaitNamesTheRememberedPortAndWhyItDoesNotOpen)
{
    writeBytes(homeFile("rds.ini"), "[Select device]\r\nCOM Port=COM 7\r\n");
    linkPort(3, com3);
    linkPort(7, com7);
    // Another program holds COM 7 (its lock file and its exclusive mode): the port is there, it does not
    // open.
    auto holder = std::make_unique<QSerialPort>(com7.slavePath());
    ASSERT_TRUE(holder->open(QIODevice::ReadWrite));
    start();
    fire(ConnectionPanel::ConnectLink);
    const QString held = "Port:\nCOM 7 (9600, 8, N, 1)\nDevice:\nQuiven 10(Stand Alone)\n"
                         "COM 7 does not open, waiting:\nPort busy: another program holds " +
                         comPath(7);
    EXPECT_EQ(statusText(), held);
    EXPECT_EQ(ToString(pull(ConnectionPanel::LinkStateName)), "waiting");
    EXPECT_EQ(ToString(pull(ConnectionPanel::PortName)), "COM 7");
    EXPECT_TRUE(ToString(pull(ConnectionPanel::LinkReason)).startsWith("Port busy"));

    // Gone altogether: waited for as missing, and named all the same.
    holder.reset();
    QFile::remove(comPath(7));
    ASSERT_TRUE(waitUntil([&] { return statusText().contains("Waiting for COM 7..."); }, WaitMs));
    EXPECT_TRUE(statusText().startsWith("Port:\nCOM 7 (9600, 8, N, 1)\n")) << statusText().toStdString();

    // Let go of: the wait ends with the connect.
    linkPort(7, com7);
    ASSERT_TRUE(waitUntil([&] { return statusText().endsWith("\nConnect successfully."); }, WaitMs));
    EXPECT_EQ(ToString(pull(ConnectionPanel::LinkStateName)), "connected");
}

TEST_F(ConnectionLinkTest, OnePictureShowsInEachState)
{
    auto pulled = std::make_unique<Pty>();
    linkPort(3, *pulled);
    build();
    m_window.show();
    EXPECT_EQ(visiblePictures(), QStringList{"Idle picture"});
    fire(ConnectionPanel::ScanPorts);
    fire(ConnectionPanel::CheckPorts, 1);
    EXPECT_EQ(visiblePictures(), QStringList{"Ports found picture"});
    fire(ConnectionPanel::ConnectLink);
    EXPECT_EQ(visiblePictures(), QStringList{"Success picture"});
    pulled->closeMaster();
    fire(ConnectionPanel::SendToEncoder, QByteArray("PS LOST\r\n"));
    ASSERT_TRUE(waitUntil([&] { return statusText().endsWith("Device lost! Reconnecting..."); }, WaitMs));
    EXPECT_EQ(visiblePictures(), QStringList{"Failure picture"});
    fire(ConnectionPanel::DisconnectLink);
    EXPECT_EQ(visiblePictures(), QStringList{"Ports found picture"});
    QFile::remove(comPath(3));
    fire(ConnectionPanel::ConnectLink);
    EXPECT_EQ(visiblePictures(), QStringList{"Failure picture"});
}

} // namespace
