// SPDX-License-Identifier: GPL-3.0-or-later
// The pages and windows inside the main window: the page buttons and the tray menu's page and switch
// items, the dynamic PS reaching the encoder (also after its device was away), and page settings written to
// rds.ini soon after a change.
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QLineEdit>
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

// A PS text and its TA tag changed while the device was away: both reach it when it is back, with the
// other flags as their boxes stand, each once.
TEST_F(MainWindowPages, APsChangedWhileTheDeviceWasAwayReachesItWhenItIsBack)
{
    startDynamicPs("NEWS");
    EXPECT_EQ(pty.read(ps("NEWS    ").size(), WaitMs), ps("NEWS    "));
    pty.closeMaster();
    rewritePs("SPORT<TA1>");
    QTest::qWait(1500); // dynamic PS reads the new text and sends it and TA1 to the absent device
    Pty back;
    ASSERT_TRUE(ports.link(3, back));
    const QByteArray expected = "TP0" + CrLf + "TA1" + CrLf + "MS0" + CrLf + ps("SPORT   ");
    EXPECT_EQ(back.read(expected.size(), WaitMs), expected);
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
    const QString rdsIni = QStringLiteral("rds.ini"), monday = QStringLiteral("DPS monday.dat");
    const QByteArray psPath = QFile::encodeName(homeFile(QStringLiteral("ps.txt")));
    // Keys typed, chosen, ticked or clicked as a user does it; most of them send nothing.
    const auto type = [this](const char *name, const QByteArray &text) {
        auto *edit = control<QLineEdit>(name);
        ASSERT_NE(edit, nullptr) << name;
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(text));
    };
    const auto key = [this](const char *name, Qt::Key pressed) {
        QWidget *target = control(name);
        ASSERT_NE(target, nullptr) << name;
        QTest::keyClick(target, pressed);
    };
    const struct
    {
        const char *name;
        std::function<void()> change;
        QString file;
        QByteArray written;
    } cases[] = {
        {"an option of the other settings page",
         [this] { control<QAbstractButton>("Auto Connect")->click(); }, rdsIni, "Auto connect=1"},
        {"a flag switched from the tray", [this] { menuItem(4)->trigger(); }, rdsIni, "TP=1"},
        {"PI typed", [&] { type("PI edit", "1234"); }, rdsIni, "PI=1234"},
        {"scrolling PS typed", [&] { type("Scrolling text", "HELLO"); }, rdsIni, "Scrolling PS=HELLO"},
        {"PS page typed", [&] { type("Page 3", "SPORT"); }, rdsIni, "Page PS3=SPORT"},
        {"radio text typed", [&] { type("Radio text", "ON AIR"); }, rdsIni, "RT=ON AIR"},
        {"static PS typed", [&] { type("PS edit", "RADIO"); }, rdsIni, "\nPS=RADIO"},
        {"PS change interval chosen", [&] { key("Change interval", Qt::Key_Down); }, rdsIni, "int=6"},
        {"AF count chosen", [&] { key("AF count", Qt::Key_Down); }, rdsIni, "AF Number=1"},
        {"local AF chosen", [&] { key("Local AF", Qt::Key_Down); }, rdsIni, "Local AF=1"},
        {"dynamic PS path typed", [&] { type("Dynamic PS path", psPath); }, rdsIni, "Dynamic PS=" + psPath},
        {"scroll period stepped", [&] { key("Scroll period", Qt::Key_Up); }, rdsIni, "Spos=13"},
        {"page period stepped", [&] { key("Page period", Qt::Key_Down); }, rdsIni, "Wpos=7"},
        {"\"From file\" ticked", [this] { control<QAbstractButton>("From file")->click(); }, rdsIni,
         "From file=1"},
        {"\"Abc -> ABC\" ticked", [this] { control<QAbstractButton>("Abc -> ABC")->click(); }, rdsIni,
         "abc -> ABC=1"},
        {"a scheduler entry added",
         [&] {
             // A day is built when it is first shown in its window.
             click("DPS Scheduler button");
             for (auto *button : control("DPS Scheduler")->findChildren<QAbstractButton *>())
                 if (button->text() == u"Monday") button->click();
             QWidget *day = control(QFile::encodeName(monday));
             ASSERT_NE(day, nullptr);
             auto *entry = day->findChild<QLineEdit *>();
             QTest::keyClicks(entry, QStringLiteral("NEWS;5"));
             QTest::keyClick(entry, Qt::Key_Return);
         },
         monday, "NEWS;5"},
        {"thermometer window stuck",
         [] { FindControl<QMenu>("Thermometer window menu")->actions().at(0)->trigger(); }, rdsIni,
         "Stick=1"},
        {"encoder model chosen (the list is enabled while the link is closed)",
         [&] {
             click("Disconnect");
             key("Device list", Qt::Key_Down);
         },
         rdsIni, "Device=1"},
    };
    writeSettings("[Select device]\r\nDevice=0\r\n[RDS Settings]\r\nSPS change int=5\r\nPPS change int=5\r\n"
                  "[Dynamic RT and PS]\r\nSpos=12\r\nWpos=8\r\n");
    linkPort();
    start();
    connect();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(homeFile(c.file));
        c.change();
        EXPECT_TRUE(QTest::qWaitFor([&] { return readBytes(homeFile(c.file)).contains(c.written); }, WaitMs))
            << readBytes(homeFile(c.file)).constData();
    }
    EXPECT_TRUE(program->window()->isVisible()) << "written while the program runs";
    // Nothing changed, nothing written: the last write was the last case's.
    QFile::remove(homeFile(rdsIni));
    QTest::qWait(MainWindow::AutosaveDelayMs + 1000);
    EXPECT_FALSE(QFile::exists(homeFile(rdsIni)));
}

// The pages other than the connection page are built once the window has shown, as they load their
// settings; the information page, which loads nothing, when it is first opened. A page built late lies
// beneath the connection page.
TEST_F(MainWindowPages, HiddenPagesAreBuiltOnceTheWindowHasShown)
{
    const auto built = [this](const char *page) { return FindControl(window(), page) != nullptr; };
    linkPort();
    build();
    RunStartList();
    EXPECT_TRUE(built("ConnectionPanel"));
    EXPECT_FALSE(built("RdsSettingsPage")) << "built before the window has shown";
    ASSERT_TRUE(QTest::qWaitFor([&] { return built("RdsSettingsPage"); }, WaitMs));
    EXPECT_TRUE(built("DynamicTextsPage"));
    EXPECT_TRUE(built("OtherSettingsPage"));
    EXPECT_FALSE(built("InformationPage")) << "it loads nothing: built when first opened";
    EXPECT_EQ(front(), "ConnectionPanel");
    click("Information");
    EXPECT_EQ(front(), "InformationPage");
}

// Nothing is saved before the pages have loaded: a page saved unloaded would write its defaults over the
// stored settings.
TEST_F(MainWindowPages, AWindowClosedBeforeThePagesLoadedSavesNoPage)
{
    writeSettings("[RDS Settings]\r\nPI=C0DE\r\nTA=1\r\n");
    build();
    RunStartList();
    program->closeBySystem();
    const QByteArray ini = settings();
    EXPECT_TRUE(ini.contains("[RDS Settings]\r\nPI=C0DE\r\nTA=1\r\n")) << ini.constData();
    EXPECT_FALSE(ini.contains("[Select device]")) << ini.constData();
}
