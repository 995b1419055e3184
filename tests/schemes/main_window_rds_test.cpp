// The RDS settings page inside the main window: what reaches the encoder, the model it adapts to, the
// tray menu's TP and TA items, and its settings at start and at shutdown.
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

namespace {
class MainWindowRds : public MainWindowFixture
{
  protected:
    QAction *menuItem(int index) const { return control<QMenu>("Tray menu")->actions().at(index); }
    // Starts with `settings`, connects to the pseudo-terminal and shows the RDS settings page.
    void connectWith(const QByteArray &settings)
    {
        writeSettings(settings);
        linkPort();
        start();
        connect();
        click("RDS\r\nSettings");
    }
};
} // namespace

TEST_F(MainWindowRds, PageCommandsReachTheEncoderWithTheModelsLineEnd)
{
    const struct
    {
        const char *device;
        QByteArray lineEnd;
    } models[] = {{"0", "\r\n"}, {"1", "\r\n"}, {"2", "\n"}};
    for (const auto &m : models) {
        SCOPED_TRACE(m.device);
        connectWith(QByteArray("[Select device]\r\nDevice=") + m.device +
                    "\r\n[RDS Settings]\r\nPI=7C6\r\nPTY=31\r\n");
        click("Send PI");
        click("Send PTY");
        const QByteArray sent = "PI7,198" + m.lineEnd + "PT31" + m.lineEnd;
        EXPECT_EQ(pty.read(sent.size(), WaitMs), sent);
        stop();
        pty.read(64, 200);
    }
}

TEST_F(MainWindowRds, TrayItemsSwitchTpAndTaAndShowTheirState)
{
    connectWith("");
    const struct
    {
        int item;
        QByteArray sent;
        bool checked;
    } steps[] = {{4, "TP1\r\n", true}, {5, "TA1\r\n", true}, {4, "TP0\r\n", false}};
    for (const auto &s : steps) {
        SCOPED_TRACE(s.sent.constData());
        menuItem(s.item)->trigger();
        EXPECT_EQ(pty.read(s.sent.size(), WaitMs), s.sent);
        EXPECT_EQ(menuItem(s.item)->isChecked(), s.checked);
    }
}

TEST_F(MainWindowRds, SelectorEntriesFollowTheChosenModel)
{
    const struct
    {
        const char *device;
        std::vector<QByteArray> shown;
        std::vector<QByteArray> hidden;
    } cases[] = {
        {"0", {"Scrolling PS", "Page PS", "AF"}, {"PS"}},
        {"1", {"Scrolling PS", "Page PS"}, {"PS", "AF"}},
        {"2", {"PS"}, {"Scrolling PS", "Page PS", "AF"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.device);
        writeSettings(QByteArray("[Select device]\r\nDevice=") + c.device + "\r\n");
        start();
        QWidget *page = control("RdsSettingsPage");
        for (const QByteArray &entry : c.shown)
            EXPECT_TRUE(FindControl(page, entry)->isVisibleTo(page)) << entry.constData();
        for (const QByteArray &entry : c.hidden)
            EXPECT_FALSE(FindControl(page, entry)->isVisibleTo(page)) << entry.constData();
        stop();
    }
}

TEST_F(MainWindowRds, SettingsAreLoadedAtStartAndSavedAtShutdown)
{
    writeSettings("[RDS Settings]\r\nPI=C0DE\r\nTA=1\r\n");
    start();
    EXPECT_EQ(control<QLineEdit>("PI edit")->text(), QStringLiteral("C0DE"));
    EXPECT_TRUE(menuItem(5)->isChecked()) << "TA loaded as 1";
    control<QLineEdit>("PS edit")->setText("NEWS");
    program->closeBySystem();
    const QByteArray ini = settings();
    EXPECT_TRUE(ini.contains("[RDS Settings]\r\nPI=C0DE\r\nTA=1\r\nCT=0\r\nPS=NEWS\r\nScrolling PS="))
        << ini.constData();
}

TEST_F(MainWindowRds, ConnectionPageIsInFrontAtStartAndThePageButtonsSwitch)
{
    // The page on top at a point of the page area.
    const auto front = [this] {
        QWidget *top = window()->childAt(300, 200);
        while (top && top->parentWidget() != window())
            top = top->parentWidget();
        return top ? top->objectName() : QString();
    };
    connectWith("");
    EXPECT_EQ(front(), "RdsSettingsPage");
    click("Select\r\ndevice");
    EXPECT_EQ(front(), "ConnectionPanel");
    stop();
    start();
    EXPECT_EQ(front(), "ConnectionPanel") << "at start";
}
