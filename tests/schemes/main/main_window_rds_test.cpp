// SPDX-License-Identifier: GPL-3.0-or-later
// The RDS settings page inside the main window: what reaches the encoder, the model it adapts to, the
// tray menu's TP and TA items, and its settings at start and at shutdown.
#include "controls/DisplayText.h"
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QLabel>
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
    // The keys of pages `first` to 10, stored empty.
    static QByteArray emptyPagesFrom(int first)
    {
        QByteArray keys;
        for (int page = first; page <= 10; ++page)
            keys += "Page PS" + QByteArray::number(page) + "=\r\n";
        return keys;
    }
    QString stripText(const char *label) const { return control<QLabel>(label)->text(); }
    static QString infoText(const char *label)
    {
        auto *text = FindControl<TDisplayText>(FindControl("Info window"), label);
        return text ? text->text() : QStringLiteral("(no label)");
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

TEST_F(MainWindowRds, StoredRadioTextIsKeptWholeAndSentAsTheModelTakes)
{
    const QByteArray stored = "Breakfast with the news, weather and travel at the top of the hour";
    const struct
    {
        const char *device;
        std::vector<Qt::Key> picks; // moves in the device list before connecting
        QByteArray sent;
    } cases[] = {
        {"1", {}, "RT" + stored.left(32) + "\r\n"},
        {"2", {}, "RT" + stored.left(35) + "\n"},
        {"0", {}, "RT" + stored.left(64) + "\r\n"},
        {"1", {Qt::Key_Up}, "RT" + stored.left(64) + "\r\n"},
        {"0", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up}, "RT" + stored.left(64) + "\r\n"},
    };
    ASSERT_GT(stored.size(), 64);
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "device " << c.device << ", " << c.picks.size() << " moves");
        writeSettings(QByteArray("[Select device]\r\nDevice=") + c.device +
                      "\r\n[RDS Settings]\r\nRT=" + stored + "\r\n");
        linkPort();
        start();
        for (const Qt::Key key : c.picks)
            QTest::keyClick(control("Device list"), key);
        EXPECT_EQ(control<QLineEdit>("Radio text")->text(), QString::fromLatin1(stored));
        connect();
        click("Send RT");
        EXPECT_EQ(pty.read(c.sent.size(), WaitMs), c.sent);
        program->closeBySystem();
        EXPECT_TRUE(settings().contains("\r\nRT=" + stored + "\r\n")) << settings().constData();
        stop();
        pty.read(64, 200);
    }
}

TEST_F(MainWindowRds, MusicOrSpeechShowsAsLoadedFromTheStart)
{
    const struct
    {
        const char *stored;
        const char *info;
        const char *strip;
    } cases[] = {{"M/S=0\r\n", "Speech", "S"}, {"", "Speech", "S"}, {"M/S=1\r\n", "Music", "M"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        writeSettings(QByteArray("[RDS Settings]\r\n") + c.stored);
        start();
        EXPECT_EQ(infoText("Music/Speech"), QString::fromLatin1(c.info));
        EXPECT_EQ(stripText("NowSendingMs"), QString::fromLatin1(c.strip));
        stop();
    }
}

TEST_F(MainWindowRds, StripsPsMovesAfterAScrollingOrAPagedSend)
{
    const struct
    {
        const char *panel;
        QByteArray first;
        QByteArray moved;
    } cases[] = {
        // One character at a time from the start of the text.
        {"ScrollingPsPanel", "PS: HELLO WO", "PS: ELLO WOR"},
        // One page at a time from the first.
        {"PagedPsPanel", "PS: NEWS    ", "PS: SPORT   "},
    };
    connectWith("[Select device]\r\nDevice=0\r\n[RDS Settings]\r\nScrolling PS=HELLO WORLD\r\n"
                "Page PS1=NEWS\r\nPage PS2=SPORT\r\nSPS change int=2\r\nPPS change int=2\r\n" +
                emptyPagesFrom(3));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.panel);
        clickIn(c.panel, "Send PS");
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return stripText("NowSendingPs") == QLatin1String(c.first); }, WaitMs))
            << stripText("NowSendingPs").toStdString();
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return stripText("NowSendingPs") == QLatin1String(c.moved); }, WaitMs))
            << stripText("NowSendingPs").toStdString();
    }
}

TEST_F(MainWindowRds, WithNoStoredIntervalThePsPanelsSendTheFirstOffered)
{
    connectWith("[Select device]\r\nDevice=0\r\n[RDS Settings]\r\nScrolling PS=HELLO\r\n" +
                emptyPagesFrom(1));
    const struct
    {
        const char *panel;
        QByteArray sent;
    } cases[] = {{"ScrollingPsPanel", "PSHELLO        \r\nDS2,1\r\n"}, {"PagedPsPanel", "PS\r\nDS2,8\r\n"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.panel);
        EXPECT_EQ(FindControl<QComboBox>(control(c.panel), "Change interval")->currentText(), "1 sec");
        clickIn(c.panel, "Send PS");
        EXPECT_EQ(pty.read(c.sent.size(), WaitMs), c.sent);
    }
}
