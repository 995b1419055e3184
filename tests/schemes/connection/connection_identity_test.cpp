// SPDX-License-Identifier: GPL-3.0-or-later
// A port that is the device it was: the identity remembered at a connect, a port whose device came back
// as another one refused on a connect and on a return, and the port map edited in the serial device
// window ("List...") and written with the selection.
#include "schemes/connection/ConnectionPanelFixture.h"
#include "support/IdentityFolders.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

constexpr int ReopenWaitMs = 15000;
const QByteArray Refusal = "COM3 is now usb-Prolific_B-port0, not usb-FTDI_A-port0 as before: not connected";

class ConnectionIdentityTest : public ConnectionPanelFixture
{
  protected:
    // A new pseudo-terminal with the stable link `name`, linked as COM3.
    std::unique_ptr<Pty> plug(const QString &name)
    {
        auto pty = std::make_unique<Pty>();
        EXPECT_TRUE(folders.linkById(name, pty->slavePath()));
        EXPECT_TRUE(ports.link(3, *pty));
        return pty;
    }
    QWidget *deviceWindow()
    {
        QTest::mouseClick(control<QPushButton>("List..."), Qt::LeftButton);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == "Serial devices") return w;
        return nullptr;
    }
    static QStringList row(QTableWidget *table, const QString &port)
    {
        for (int r = 0; r < table->rowCount(); ++r)
            if (table->item(r, 0)->text() == port)
                return {table->item(r, 1)->text(), table->item(r, 2)->text(), table->item(r, 3)->text()};
        return {};
    }

    IdentityFolders folders;
};

TEST_F(ConnectionIdentityTest, AReturnAsAnotherDeviceIsRefusedUntilTheRightOneIsBack)
{
    auto device = plug("usb-FTDI_A-port0");
    start();
    fire(ConnectionPanel::ConnectLink);
    EXPECT_EQ(RememberedIdentities().value(3), "usb-FTDI_A-port0");
    EXPECT_EQ(rec.texts(ConnectionPanel::SelectionChanged).size(), 2u) << "the port, then its identity";

    device->closeMaster();
    folders.unlinkById("usb-FTDI_A-port0");
    auto other = plug("usb-Prolific_B-port0");
    ASSERT_TRUE(waitUntil([&] { return statusText().endsWith(Refusal); }, ReopenWaitMs))
        << statusText().toStdString();
    EXPECT_EQ(ToString(pull(ConnectionPanel::LinkStateName)), "lost");
    EXPECT_EQ(ToString(pull(ConnectionPanel::LinkReason)), Refusal);
    QTest::qWait(3500); // another attempt, refused as well
    EXPECT_FALSE(other->slaveOpenElsewhere());

    device = plug("usb-FTDI_A-port0");
    ASSERT_TRUE(
        waitUntil([&] { return statusText().endsWith("Device back. Connect successfully."); }, ReopenWaitMs));
    fire(ConnectionPanel::SendToEncoder, QByteArray("RT BACK\r\n"));
    EXPECT_EQ(device->read(9), QByteArray("RT BACK\r\n"));
    EXPECT_FALSE(other->slaveOpenElsewhere());
}

TEST_F(ConnectionIdentityTest, AConnectToAnotherDeviceFailsWithBothNamesAndTheIdentityIsSaved)
{
    writeBytes(homeFile("rds.ini"),
               "[Select device]\r\nCOM Port=COM 3\r\nCOM3 identity=usb-FTDI_A-port0\r\n");
    const auto other = plug("usb-Prolific_B-port0");
    start();
    fire(ConnectionPanel::ConnectLink);
    EXPECT_TRUE(statusText().endsWith("Connect failed!\n" + Refusal)) << statusText().toStdString();
    EXPECT_EQ(ToString(pull(ConnectionPanel::LinkStateName)), "failed");
    EXPECT_FALSE(other->slaveOpenElsewhere());

    // The operator says the adapter was replaced on purpose: the port is the new device from now on.
    QWidget *window = deviceWindow();
    ASSERT_NE(window, nullptr);
    window->findChild<QComboBox *>("Map port")->setCurrentText("COM 3");
    QTest::mouseClick(FindControl<QPushButton>(window, "Forget device"), Qt::LeftButton);
    window->close();
    QTest::mouseClick(control<QPushButton>("Connect"), Qt::LeftButton);
    EXPECT_TRUE(statusText().endsWith("Connect successfully.")) << statusText().toStdString();
    fire(ConnectionPanel::SaveSelection);
    EXPECT_TRUE(readBytes(homeFile("rds.ini")).contains("COM3 identity=usb-Prolific_B-port0\r\n"));
}

TEST_F(ConnectionIdentityTest, TheSerialDeviceWindowMapsPortsOffersStableNamesAndSavesTheMap)
{
    Pty com4;
    ASSERT_TRUE(folders.linkById("usb-FTDI_A-port0", com4.slavePath()));
    start();
    m_window.show();
    QWidget *window = deviceWindow();
    ASSERT_NE(window, nullptr);
    auto *table = window->findChild<QTableWidget *>("Serial devices");
    auto *port = window->findChild<QComboBox *>("Map port");
    auto *target = window->findChild<QComboBox *>("Map target");
    auto *problem = window->findChild<QLabel *>("Map problem");
    const QString stable = folders.byIdLink("usb-FTDI_A-port0");
    EXPECT_EQ(target->findText(stable), 0) << "the stable names are offered";

    const struct
    {
        const char *port;
        QString target;
        QStringList shown; // device, exists, reported; empty: no row
        QString problem;
    } cases[] = {
        {"COM 20", "tcp://127.0.0.1:4001", {"tcp://127.0.0.1:4001", "-", ""}, ""},
        {"COM 8", "rfc2217://site-b:2217", {"rfc2217://site-b:2217", "-", ""}, ""},
        {"COM 4", stable, {stable, "yes", "identity usb-FTDI_A-port0"}, ""},
        {"COM 9",
         "ttyUSB0",
         {ports.path() + "/COM9", "no", ""},
         "COM 9: \"ttyUSB0\" is no device path (/dev/...), tcp://HOST:PORT or rfc2217://HOST:PORT"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.port);
        port->setCurrentText(c.port);
        target->setCurrentText(c.target);
        QTest::mouseClick(FindControl<QPushButton>(window, "Map"), Qt::LeftButton);
        EXPECT_EQ(problem->text(), c.problem);
        EXPECT_EQ(row(table, c.port), c.shown);
    }
    EXPECT_EQ(rec.texts(ConnectionPanel::SelectionChanged).size(), 3u) << "one for each port mapped";
    port->setCurrentText("COM 8");
    QTest::mouseClick(FindControl<QPushButton>(window, "Unmap"), Qt::LeftButton);
    EXPECT_EQ(row(table, "COM 8"), QStringList({ports.path() + "/COM8", "no", ""}));
    window->close();

    fire(ConnectionPanel::SaveSelection);
    EXPECT_TRUE(
        readBytes(homeFile("rds.ini"))
            .endsWith("[Ports]\r\nCOM4=" + QFile::encodeName(stable) + "\r\nCOM20=tcp://127.0.0.1:4001\r\n"))
        << readBytes(homeFile("rds.ini")).constData();
    // The map read again before a scan, which scans a mapped port as what it names (a network port is
    // listed without a connection).
    SetPortMap({});
    fire(ConnectionPanel::ScanPorts);
    EXPECT_EQ(portItems(), QStringList({"COM 4", "COM 20"}));
}

} // namespace
