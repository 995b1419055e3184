// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/connection/ConnectionPanelFixture.h"
#include "support/DeniedDevice.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

using Entry = std::pair<uint16_t, QByteArray>;

std::vector<Entry> recorded(const Recorder &rec)
{
    std::vector<Entry> out;
    for (const Recorder::Entry &e : rec.entries)
        out.push_back({e.index, ToString(e.value)});
    return out;
}

class ConnectionPanelTest : public ConnectionPanelFixture
{
  protected:
    Pty com3;
    Pty com7;
};

TEST_F(ConnectionPanelTest, ScanListsTheFreePortsInOrderAndTheCheckEnablesTheControls)
{
    linkPort(7, com7);
    linkPort(3, com3);
    build();
    fire(ConnectionPanel::ScanPorts);
    EXPECT_EQ(portItems(), QStringList({"COM 3", "COM 7"}));
    EXPECT_EQ(control<QComboBox>("COM-Port")->currentIndex(), 0);
    EXPECT_FALSE(control("Connect")->isEnabled());
    m_window.show();
    EXPECT_EQ(topPicture(), "Idle picture");

    fire(ConnectionPanel::CheckPorts, 5);
    EXPECT_EQ(topPicture(), "Ports found picture");
    EXPECT_EQ(recorded(rec), (std::vector<Entry>{{ConnectionPanel::ControlsEnabled, "1"},
                                                 {ConnectionPanel::PortsAvailable, "5"}}));
    for (const char *name : {"Connect", "Rescan", "COM-Port", "Device list"})
        EXPECT_TRUE(control(name)->isEnabled()) << name;
    EXPECT_FALSE(control("Disconnect")->isEnabled());

    fire(ConnectionPanel::ScanPorts); // the start-up scan does not clear the list
    EXPECT_EQ(portItems(), QStringList({"COM 3", "COM 7", "COM 3", "COM 7"}));
    QTest::mouseClick(control<QPushButton>("Rescan"), Qt::LeftButton);
    EXPECT_EQ(portItems(), QStringList({"COM 3", "COM 7"}));
}

TEST_F(ConnectionPanelTest, NoFreePortShowsTheWarningAndKeepsEverythingDisabled)
{
    build();
    fire(ConnectionPanel::ScanPorts);
    fire(ConnectionPanel::CheckPorts, 1);
    EXPECT_TRUE(rec.entries.empty());
    m_window.show();
    EXPECT_TRUE(control("Can not find free\r\nCOM ports!")->isVisible());
    for (const char *name : {"Connect", "Rescan", "COM-Port", "Device list"})
        EXPECT_FALSE(control(name)->isEnabled()) << name;
    EXPECT_TRUE(control("List...")->isEnabled());
}

TEST_F(ConnectionPanelTest, ListShowsTheSerialDeviceWindowWithEveryScannedPort)
{
    build();
    const auto deviceWindow = [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == "Serial devices") return w;
        return static_cast<QWidget *>(nullptr);
    };
    ASSERT_EQ(deviceWindow(), nullptr);
    QTest::mouseClick(control<QPushButton>("List..."), Qt::LeftButton);
    QWidget *window = deviceWindow();
    ASSERT_NE(window, nullptr);
    auto *table = window->findChild<QTableWidget *>("Serial devices");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->item(0, 0)->text(), "COM 0");
    EXPECT_EQ(table->item(table->rowCount() - 1, 0)->text(), "COM 25");
    window->close();

    // A port this user may not open says why, beside a free one.
    QString whyNot;
    const QString denied = DeniedDevicePath(whyNot);
    if (denied.isEmpty()) GTEST_SKIP() << "no refused device here: " << whyNot.toStdString();
    linkPort(7, com7);
    ASSERT_TRUE(ports.link(3, denied));
    QTest::mouseClick(control<QPushButton>("List..."), Qt::LeftButton);
    window = deviceWindow();
    ASSERT_NE(window, nullptr);
    table = window->findChild<QTableWidget *>("Serial devices");
    const QString path3 = ports.path() + "/COM3";
    EXPECT_EQ(table->item(3, 2)->text(), "yes");
    EXPECT_TRUE(table->item(3, 3)->text().startsWith("Permission denied: " + path3 + ". "))
        << table->item(3, 3)->text().toStdString();
    EXPECT_FALSE(table->item(7, 3)->text().contains("Permission")) << table->item(7, 3)->text().toStdString();
    window->close();
}

TEST_F(ConnectionPanelTest, EachDeviceFiresItsModelOutputsInOrderAndSetsTheLineEnd)
{
    using E = std::vector<Entry>;
    const struct
    {
        int device;
        const char *lineEnd;
        E events;
    } cases[] = {
        {0, "\r\n",
         E{{6, "1"},
           {7, "1"},
           {8, "0"},
           {9, "0"},
           {12, "0"},
           {13, "0"},
           {10, "0"},
           {11, "0"},
           {14, "1"},
           {17, "0"}}},
        {1, "\r\n",
         E{{6, "0"},
           {7, "1"},
           {8, "0"},
           {9, "0"},
           {12, "0"},
           {13, "0"},
           {10, "1"},
           {11, "1"},
           {14, "0"},
           {17, "1"}}},
        {2, "\n", E{{7, "0"}, {8, "1"}, {9, "1"}, {10, "2"}, {12, "1"}, {13, "1"}, {14, "0"}, {17, "2"}}},
    };
    for (const auto &c : cases) {
        writeBytes(homeFile("rds.ini"), "[Select device]\r\nDevice=" + QByteArray::number(c.device) + "\r\n");
        build();
        rec.entries.clear();
        fire(ConnectionPanel::LoadSelection);
        EXPECT_EQ(recorded(rec), c.events) << "device " << c.device;
        EXPECT_EQ(ToString(pull(ConnectionPanel::LineTerminator)), QByteArray(c.lineEnd)) << c.device;
    }
}

// A whole number out of range selects the nearest model, however large; a text that is not wholly a
// number is no index and selects the first model, as a missing key does (never the model its leading
// digits or a wrapped 32-bit reading name).
TEST_F(ConnectionPanelTest, StoredDeviceIndexOutOfRangeSelectsTheNearestModel)
{
    const struct
    {
        const char *stored;
        int selected;
        const char *lineEnd;
    } cases[] = {{"-1", 0, "\r\n"},       {"-2147483648", 0, "\r\n"}, {"7", 2, "\n"},
                 {"999999", 2, "\n"},     {"2147483647", 2, "\n"},    {"abc", 0, "\r\n"},
                 {"4294967297", 2, "\n"}, {"-4294967295", 0, "\r\n"}, {"1e400", 0, "\r\n"},
                 {"1.0", 0, "\r\n"},      {"2x", 0, "\r\n"},          {"0x2", 0, "\r\n"},
                 {" 1 ", 1, "\r\n"},      {"+1", 1, "\r\n"},          {"002", 2, "\n"},
                 {"", 0, "\r\n"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        writeBytes(homeFile("rds.ini"), QByteArray("[Select device]\r\nDevice=") + c.stored + "\r\n");
        build();
        rec.entries.clear();
        fire(ConnectionPanel::LoadSelection);
        EXPECT_EQ(control<QComboBox>("Device list")->currentIndex(), c.selected);
        EXPECT_EQ(ToString(pull(ConnectionPanel::LineTerminator)), QByteArray(c.lineEnd));
        const std::vector<Entry> events = recorded(rec);
        EXPECT_TRUE(std::find(events.begin(), events.end(),
                              Entry{ConnectionPanel::ModelDeviceIndex, QByteArray::number(c.selected)}) !=
                    events.end());
    }
}

TEST_F(ConnectionPanelTest, ConnectSendsAndDisconnectsInTheirOrder)
{
    linkPort(3, com3);
    start();
    fire(ConnectionPanel::ConnectLink);
    EXPECT_EQ(recorded(rec), (std::vector<Entry>{{ConnectionPanel::SelectionChanged, ""},
                                                 {ConnectionPanel::LinkStateChanged, "1"},
                                                 {ConnectionPanel::ConnectedFlagChanged, "1"},
                                                 {ConnectionPanel::ConnectStarted, ""}}));
    EXPECT_EQ(statusText(),
              "Port:\nCOM 3 (9600, 8, N, 1)\nDevice:\nQuiven 10(Stand Alone)\nConnect successfully.");
    EXPECT_EQ(ToInteger(pull(ConnectionPanel::LinkConnected)), 1);
    m_window.show();
    EXPECT_EQ(topPicture(), "Success picture");
    EXPECT_TRUE(control("Disconnect")->isEnabled());
    for (const char *name : {"Connect", "Rescan", "COM-Port", "Device list"})
        EXPECT_FALSE(control(name)->isEnabled()) << name;

    const QByteArray command("PT11\r\n\0\xff", 8);
    fire(ConnectionPanel::SendToEncoder, command);
    EXPECT_EQ(com3.read(command.size()), command);

    rec.entries.clear();
    QTest::mouseClick(control<QPushButton>("Disconnect"), Qt::LeftButton);
    EXPECT_EQ(recorded(rec), (std::vector<Entry>{{ConnectionPanel::LinkStateChanged, "0"},
                                                 {ConnectionPanel::DisconnectStarted, ""},
                                                 {ConnectionPanel::ConnectedFlagChanged, "0"}}));
    EXPECT_EQ(statusText(), "Port:\nCOM 3 (9600, 8, N, 1)\nDevice:\nQuiven 10(Stand Alone)\n");
    fire(ConnectionPanel::SendToEncoder, QByteArray("dropped"));
    EXPECT_EQ(com3.read(1, 300), QByteArray());
    EXPECT_TRUE(control("Connect")->isEnabled());
}

// SendLine appends the chosen model's line end, kept or written; SendToEncoder writes its text as it is.
TEST_F(ConnectionPanelTest, SendLineAppendsTheModelsLineEnd)
{
    const struct
    {
        int device;
        QByteArray lineEnd;
    } cases[] = {{0, "\r\n"}, {1, "\r\n"}, {2, "\n"}};
    linkPort(3, com3);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.device);
        writeBytes(homeFile("rds.ini"),
                   "[Select device]\r\nCOM Port=COM 3\r\nDevice=" + QByteArray::number(c.device) + "\r\n");
        start();
        fire(ConnectionPanel::SendLine, QByteArray("PT11"));
        EXPECT_EQ(ToString(pull(ConnectionPanel::PendingCommands)), "PT11" + c.lineEnd);
        fire(ConnectionPanel::ConnectLink);
        EXPECT_EQ(com3.read(4 + c.lineEnd.size()), "PT11" + c.lineEnd);
        fire(ConnectionPanel::SendLine, QByteArray("RM"));
        fire(ConnectionPanel::SendToEncoder, QByteArray("PS QUIVEN\r\n"));
        const QByteArray written = "RM" + c.lineEnd + "PS QUIVEN\r\n";
        EXPECT_EQ(com3.read(written.size()), written);
        EXPECT_EQ(rec.texts(ConnectionPanel::TextSent),
                  (Texts{"PT11" + c.lineEnd, "RM" + c.lineEnd, "PS QUIVEN\r\n"}));
        fire(ConnectionPanel::DisconnectLink);
    }
}

TEST_F(ConnectionPanelTest, AVanishedPortFailsAtOnceAndTheFailureStaysSayingWhy)
{
    {
        Pty gone;
        linkPort(3, gone);
        start();
    }
    QFile::remove(ports.path() + "/COM3");
    m_window.show();
    fire(ConnectionPanel::ConnectLink);
    // Nothing was opened: no connect events, the panel as disconnected, the failure and its reason in view.
    EXPECT_TRUE(rec.entries.empty()) << rec.entries.size();
    const QString failed = "Port:\nCOM 3 (9600, 8, N, 1)\nDevice:\nQuiven 10(Stand Alone)\nConnect failed!\n"
                           "No such device: " +
                           ports.path() + "/COM3";
    EXPECT_EQ(statusText(), failed);
    EXPECT_EQ(topPicture(), "Failure picture");
    EXPECT_EQ(ToInteger(pull(ConnectionPanel::LinkConnected)), 0);
    EXPECT_EQ(ToString(pull(ConnectionPanel::LinkStateName)), "failed");
    EXPECT_EQ(ToString(pull(ConnectionPanel::LinkReason)),
              "No such device: " + QFile::encodeName(ports.path()) + "/COM3");
    EXPECT_EQ(ToString(pull(ConnectionPanel::PortName)), "COM 3");
    EXPECT_FALSE(control("Disconnect")->isEnabled());
    for (const char *name : {"Connect", "Rescan", "COM-Port", "Device list"})
        EXPECT_TRUE(control(name)->isEnabled()) << name;
    QTest::qWait(100);
    EXPECT_EQ(statusText(), failed) << "it stays";
    EXPECT_EQ(topPicture(), "Failure picture");

    // The next attempt ends it; the port is there again and the connection holds.
    linkPort(3, com3);
    fire(ConnectionPanel::ConnectLink);
    ASSERT_TRUE(statusText().endsWith("Connect successfully."));
    EXPECT_EQ(ToString(pull(ConnectionPanel::LinkStateName)), "connected");
    EXPECT_EQ(ToString(pull(ConnectionPanel::LinkReason)), "");
    fire(ConnectionPanel::SendToEncoder, QByteArray("RM\r\n"));
    EXPECT_EQ(com3.read(4), QByteArray("RM\r\n"));
}

TEST_F(ConnectionPanelTest, RememberedSelectionIsLoadedAndSaved)
{
    linkPort(3, com3);
    linkPort(7, com7);
    writeBytes(homeFile("rds.ini"), "[select device]\r\ncom port=com 7\r\ndevice=2\r\n");
    start();
    EXPECT_EQ(control<QComboBox>("COM-Port")->currentText(), "COM 7");
    EXPECT_EQ(control<QComboBox>("Device list")->currentIndex(), 2);
    fire(ConnectionPanel::SaveSelection);
    EXPECT_EQ(readBytes(homeFile("rds.ini")), "[select device]\r\ncom port=com 7\r\ndevice=2\r\n");

    // A remembered port the scan did not find is still the one a connect opens.
    writeBytes(homeFile("rds.ini"), "[Select device]\r\nCOM Port=COM 9\r\n");
    start();
    EXPECT_EQ(control<QComboBox>("COM-Port")->currentIndex(), -1);
    Pty com9;
    linkPort(9, com9);
    fire(ConnectionPanel::ConnectLink);
    EXPECT_TRUE(statusText().endsWith("Connect successfully."));
    fire(ConnectionPanel::SendToEncoder, QByteArray("x"));
    EXPECT_EQ(com9.read(1), QByteArray("x"));
}

} // namespace

namespace {

TEST_F(ConnectionPanelTest, PullingTheDeviceWhileConnectedLeavesThePanelWorking)
{
    auto pulled = std::make_unique<Pty>();
    linkPort(3, *pulled);
    start();
    fire(ConnectionPanel::ConnectLink);
    fire(ConnectionPanel::SetSensorSwap, 0);
    fire(ConnectionPanel::SetSensorPolling, 1);
    rec.entries.clear();
    pulled->closeMaster();
    fire(ConnectionPanel::SendToEncoder, QByteArray("PS QUIVEN\r\n")); // fails: it is kept
    QTest::qWait(1700);                                                // a poll of the vanished device
    EXPECT_EQ(recorded(rec), (std::vector<Entry>{{ConnectionPanel::TextKept, "PS QUIVEN\r\n"},
                                                 {ConnectionPanel::LinkLost, "1"},
                                                 {ConnectionPanel::ConnectedFlagChanged, "0"}}))
        << "nothing else";
    EXPECT_EQ(ToString(pull(ConnectionPanel::LinkStateName)), "lost");

    fire(ConnectionPanel::DisconnectLink);
    pulled.reset();
    linkPort(3, com3);
    fire(ConnectionPanel::ConnectLink);
    EXPECT_TRUE(statusText().endsWith("Connect successfully."));
    EXPECT_EQ(com3.read(11), QByteArray("PS QUIVEN\r\n")) << "what was kept goes out with the connect";
    fire(ConnectionPanel::SendToEncoder, QByteArray("RM\r\n"));
    EXPECT_EQ(com3.read(4), QByteArray("RM\r\n"));
    com3.write("<H 19 >");
    EXPECT_TRUE(waitUntil([&] { return !rec.texts(ConnectionPanel::SecondSensorText).empty(); }));
}

TEST_F(ConnectionPanelTest, CommandsGivenWithoutTheLinkWaitForItNewestOfEachKindInTheirOrder)
{
    linkPort(3, com3);
    start();
    const QByteArray given[] = {"TA1\r\n", "RTEarly\r\n", "TI1,2,3,4,5\r\n", "TA0\r\n",
                                "SM\r\n",  "PT10\r\n",    "PI124,111\r\n"};
    for (const QByteArray &command : given)
        fire(ConnectionPanel::SendToEncoder, command);
    // The clock time and the memory commands are dropped; a later TA replaces the earlier one.
    const QByteArray kept = "RTEarly\r\nTA0\r\nPT10\r\nPI124,111\r\n";
    EXPECT_EQ(ToString(pull(ConnectionPanel::PendingCommands)), kept);
    EXPECT_EQ(rec.texts(ConnectionPanel::TextKept),
              (Texts{"TA1\r\n", "RTEarly\r\n", "TA0\r\n", "PT10\r\n", "PI124,111\r\n"}));
    EXPECT_TRUE(rec.texts(ConnectionPanel::TextSent).empty()) << "nothing was written";
    EXPECT_EQ(com3.read(1, 200), QByteArray());

    rec.entries.clear();
    fire(ConnectionPanel::ConnectLink);
    EXPECT_EQ(com3.read(kept.size()), kept);
    EXPECT_EQ(ToString(pull(ConnectionPanel::PendingCommands)), "");
    EXPECT_EQ(rec.texts(ConnectionPanel::TextSent),
              (Texts{"RTEarly\r\n", "TA0\r\n", "PT10\r\n", "PI124,111\r\n"}));

    // Written at once while the link is up; nothing waits to go out again at the next connect.
    fire(ConnectionPanel::SendToEncoder, QByteArray("TA1\r\n"));
    EXPECT_EQ(com3.read(5), QByteArray("TA1\r\n"));
    fire(ConnectionPanel::DisconnectLink);
    fire(ConnectionPanel::ConnectLink);
    EXPECT_EQ(com3.read(1, 200), QByteArray());
}

} // namespace
