// SPDX-License-Identifier: GPL-3.0-or-later
// The program in this process, clicked as a user clicks it: the port scan, a connect, and what the
// encoder receives when the program ends, and a lost link shown wherever the operator looks.
#include "support/MainWindowFixture.h"

#include "controls/DisplayText.h"

#include <QLabel>

namespace {
class Connection : public MainWindowFixture
{
};
} // namespace

TEST_F(Connection, ScanListsThePortAndConnectOpensIt)
{
    linkPort();
    start();
    EXPECT_EQ(portItems(), QStringList{"COM 3"});
    EXPECT_FALSE(pty.slaveOpenElsewhere());
    click("Connect");
    EXPECT_TRUE(QTest::qWaitFor([&] { return pty.slaveOpenElsewhere(); }, WaitMs));
}

TEST_F(Connection, ClosingWhileConnectedSendsRmWithTheModelsLineEnd)
{
    const struct
    {
        const char *settings;
        bool hidden;
        QByteArray sent;
    } cases[] = {{"", false, "RM\r\n"},
                 {"[Select device]\r\nDevice=1\r\n", false, "RM\r\n"},
                 {"[Select device]\r\nDevice=2\r\n", false, "RM\n"},
                 {"", true, "RM\r\n"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.settings << (c.hidden ? " hidden in the tray" : ""));
        writeSettings(c.settings);
        linkPort();
        start();
        connect();
        if (c.hidden) window()->hide();
        // What the program runs for SIGTERM, SIGINT and SIGHUP.
        program->closeBySystem();
        EXPECT_EQ(pty.read(c.sent.size(), WaitMs), c.sent);
        stop();
        EXPECT_EQ(pty.read(1, 200), QByteArray()) << "nothing after it";
    }
}

TEST_F(Connection, ALostLinkShowsOnTheStripTheTrayTipAndTheInformationWindow)
{
    const QString strip = QStringLiteral("Now sending PS and RT:");
    const QString lost = QStringLiteral("Link lost, reconnecting...");
    auto pulled = std::make_unique<Pty>();
    ASSERT_TRUE(ports.link(3, *pulled));
    start();
    click("Connect");
    ASSERT_TRUE(QTest::qWaitFor([&] { return pulled->slaveOpenElsewhere(); }, WaitMs));
    auto *title = control<QLabel>("Now sending PS and RT:");
    auto *notice = FindControl<TDisplayText>("Not connected"); // in the information window
    ASSERT_NE(title, nullptr);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(title->text(), strip);
    EXPECT_FALSE(notice->isVisibleTo(notice->window()));

    pulled->closeMaster();
    ASSERT_TRUE(QTest::qWaitFor([&] { return title->text() == lost; }, WaitMs));
    EXPECT_EQ(program->trayTip(), QByteArray("\"Quiven\" Encoder\r\nLink lost, reconnecting..."));
    EXPECT_TRUE(notice->isVisibleTo(notice->window()));
    EXPECT_EQ(notice->text(), lost);

    pulled = std::make_unique<Pty>();
    ASSERT_TRUE(ports.link(3, *pulled));
    ASSERT_TRUE(QTest::qWaitFor([&] { return title->text() == strip; }, WaitMs));
    EXPECT_EQ(program->trayTip(), QByteArray("\"Quiven\" Encoder\r\n"));
    EXPECT_FALSE(notice->isVisibleTo(notice->window()));

    // Disconnected by hand: the notice says so again in its own words.
    click("Disconnect");
    EXPECT_TRUE(notice->isVisibleTo(notice->window()));
    EXPECT_EQ(notice->text(), QStringLiteral("RDS Encoder not connected!"));
}
