// The program in this process, clicked as a user clicks it: the port scan, a connect, and what the
// encoder receives when the program ends.
#include "support/MainWindowFixture.h"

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
