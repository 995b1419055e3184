// The pages and windows inside the main window: the page buttons and the tray menu's page and switch
// items, the dynamic PS reaching the encoder (also after its device was away), and page settings written to
// rds.ini soon after a change.
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QMenu>
#include <functional>

namespace {
const QByteArray CrLf = "\r\n";

class MainWindowPages : public MainWindowFixture
{
  protected:
    QAction *menuItem(int index) const { return control<QMenu>("Tray menu")->actions().at(index); }
    // The page on top at a point of the page area.
    QString front() const
    {
        QWidget *top = window()->childAt(300, 200);
        while (top && top->parentWidget() != window())
            top = top->parentWidget();
        return top ? top->objectName() : QString();
    }
    // Starts with dynamic PS read from `ps.txt` holding `text`, connects and switches dynamic PS on
    // through the tray menu.
    void startDynamicPs(const QByteArray &text)
    {
        writeBytes(homeFile(QStringLiteral("ps.txt")), text);
        writeSettings("[Dynamic RT and PS]\r\nDynamic PS=" +
                      QFile::encodeName(homeFile(QStringLiteral("ps.txt"))) + "\r\nFrom file=1\r\n");
        linkPort();
        start();
        connect();
        menuItem(2)->trigger();
        EXPECT_TRUE(menuItem(2)->isChecked());
    }
    void rewritePs(const QByteArray &text) { writeBytes(homeFile(QStringLiteral("ps.txt")), text); }
    static QByteArray ps(const QByteArray &payload) { return "PS" + payload + CrLf; }
    // Nothing more reaches the encoder within a second.
    void expectSilence() { EXPECT_EQ(pty.read(64, 1000), QByteArray()); }
};
} // namespace

TEST_F(MainWindowPages, PageButtonsAndTrayItemsBringTheirPageToTheFront)
{
    const struct
    {
        const char *button;
        int menuItem; // -1: the page has no tray item
        const char *page;
    } pages[] = {{"RDS\r\nSettings", 7, "RdsSettingsPage"},
                 {"Dynamic\r\nPS and RT", 8, "DynamicTextsPage"},
                 {"Other\r\nsettings", 9, "OtherSettingsPage"},
                 {"Information", 10, "InformationPage"},
                 {"Select\r\ndevice", -1, "ConnectionPanel"}};
    linkPort();
    start();
    connect();
    for (const auto &p : pages) {
        SCOPED_TRACE(p.page);
        click(p.button);
        EXPECT_EQ(front(), p.page);
    }
    for (const auto &p : pages) {
        if (p.menuItem < 0) continue;
        SCOPED_TRACE(p.page);
        menuItem(p.menuItem)->trigger();
        EXPECT_EQ(front(), p.page);
    }
}

TEST_F(MainWindowPages, DynamicPsFromAFileIsSentOnceAndAgainOnlyWhenItChanges)
{
    startDynamicPs("NEWS");
    EXPECT_EQ(pty.read(ps("NEWS    ").size(), WaitMs), ps("NEWS    "));
    expectSilence();
    rewritePs("SPORT");
    EXPECT_EQ(pty.read(ps("SPORT   ").size(), WaitMs), ps("SPORT   "));
    expectSilence();
    menuItem(2)->trigger();
    EXPECT_FALSE(menuItem(2)->isChecked()) << "the tray item switches dynamic PS off again";
}

TEST_F(MainWindowPages, APsChangedWhileTheDeviceWasAwayReachesItWhenItIsBack)
{
    startDynamicPs("NEWS");
    EXPECT_EQ(pty.read(ps("NEWS    ").size(), WaitMs), ps("NEWS    "));
    pty.closeMaster();
    rewritePs("SPORT");
    QTest::qWait(1500); // dynamic PS reads the new text and sends it to the absent device
    Pty back;
    ASSERT_TRUE(ports.link(3, back));
    EXPECT_EQ(back.read(ps("SPORT   ").size(), WaitMs), ps("SPORT   "));
    EXPECT_EQ(back.read(64, 1000), QByteArray()) << "sent once";
}

TEST_F(MainWindowPages, ControlTagInThePsFileSendsItsFlagCommandOnce)
{
    startDynamicPs("A<TA1>");
    const QByteArray first = ps("A       ") + "TA1" + CrLf;
    const QByteArray sent = pty.read(first.size(), WaitMs);
    EXPECT_TRUE(sent.contains(ps("A       ")) && sent.contains("TA1" + CrLf)) << sent.constData();
    EXPECT_TRUE(menuItem(5)->isChecked()) << "the tag sets TA on the RDS settings page";
    rewritePs("B<TA1>");
    EXPECT_EQ(pty.read(ps("B       ").size(), WaitMs), ps("B       "));
    expectSilence();
}

TEST_F(MainWindowPages, ChangedSettingsReachTheFileWithoutShutdown)
{
    const struct
    {
        const char *name;
        std::function<void()> change;
        QByteArray written;
    } cases[] = {
        {"an option of the other settings page",
         [this] { control<QAbstractButton>("Auto Connect")->click(); }, "Auto connect=1"},
        {"a flag switched from the tray", [this] { menuItem(4)->trigger(); }, "TP=1"},
    };
    linkPort();
    start();
    connect();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(homeFile(QStringLiteral("rds.ini")));
        c.change();
        EXPECT_TRUE(QTest::qWaitFor([&] { return settings().contains(c.written); }, WaitMs))
            << settings().constData();
    }
    EXPECT_TRUE(program->window()->isVisible()) << "written while the program runs";
}
