// SPDX-License-Identifier: GPL-3.0-or-later
// The real executable with a real system tray (trayer on a private X display): hiding puts the icon in
// the tray, clicks on the icon show the windows, and the icon's menu switches the flags and opens pages.
#include "ExecutableFixture.h"
#include "TrayPanel.h"
#include "WindowPicture.h"
#include "XvfbDisplay.h"

#include <QElapsedTimer>

namespace {
constexpr const char *MainTitle = "\"Quiven\" Encoder";
// Window coordinates of the title bar's "Hide to tray" button.
constexpr int HideButtonX = 513, HideButtonY = 16;
// A spot of the connector picture on the "Select device" page.
constexpr int ConnectorX = 455, ConnectorY = 310;
constexpr QSize InfoSize(550, 143), ThermometerSize(300, 143);
// The page buttons on the left, from "Select device" to "Information": a spot in the lower half of each,
// which shows the button's colour.
constexpr int PageButtonX = 20, PageButtonFirstY = 75, PageButtonStep = 55, PageButtonCount = 5;
enum Page {
    NoPage = -1,
    RdsSettingsPage = 1,
    DynamicTextsPage = 2,
    OtherSettingsPage = 3,
    InformationPage = 4
};
// Presses of the Down key that reach each item of the tray menu while the link is open (separators are
// skipped, every item is enabled).
namespace MenuItem {
enum Downs {
    Show = 1,
    DynamicPs,
    DynamicRt,
    Tp,
    Ta,
    RdsSettings,
    DpsAndDrt,
    OtherSettings,
    Information,
    Exit
};
} // namespace MenuItem

QImage filled(const QImage &like, QRgb colour)
{
    QImage image(like.size(), like.format());
    image.fill(colour);
    return image;
}

class TrayExecutable : public ExecutableFixture
{
  protected:
    void TearDown() override
    {
        endKept(quiven);
        ExecutableFixture::TearDown();
    }
    // Starts the program on the display with these settings (no logo, the window at the top left) and
    // finds its main window.
    void start(const QByteArray &settings = {})
    {
        writeSettings("[General window]\r\nLeft=0\r\nTop=0\r\n[Other settings]\r\nNo show logo=1\r\n" +
                      settings);
        QProcessEnvironment onDisplay = display.environment();
        onDisplay.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        quiven = launch({}, onDisplay);
        ASSERT_TRUE(waitUntilRunning(*quiven));
        window =
            display.xdotool({"search", "--sync", "--onlyvisible", "--name", QString::fromLatin1(MainTitle)})
                .split('\n')
                .first();
        ASSERT_FALSE(window.isEmpty());
    }
    QByteArray icon() const { return tray.icon("quiven"); }
    bool until(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, WaitMs); }
    // Hides the main window with its title-bar button; the icon that then shows in the tray.
    QByteArray hide()
    {
        EXPECT_TRUE(display.click(window, HideButtonX, HideButtonY));
        EXPECT_TRUE(until([&] { return !display.viewable(window); })) << "the main window hides";
        QByteArray shown;
        EXPECT_TRUE(until([&] { return !(shown = icon()).isEmpty(); })) << "the icon shows in the tray";
        return shown;
    }
    // The program's visible windows other than the main window that pass `test` (given the window).
    QByteArray visibleWindow(const std::function<bool(const QByteArray &)> &test) const
    {
        const QByteArray all = display.xdotool({"search", "--onlyvisible", "--class", "quiven"});
        for (const QByteArray &id : all.split('\n'))
            if (!id.isEmpty() && id != window && test(id)) return id;
        return QByteArray();
    }
    // The visible window of this size (the information and thermometer windows have no title).
    QByteArray windowSized(QSize size) const { return display.windowSized(QStringLiteral("quiven"), size); }
    // The open menu: a window of the program's own placement (override-redirect) straight on the screen,
    // not in the tray.
    QByteArray menuWindow() const
    {
        return visibleWindow([&](const QByteArray &id) {
            const QByteArray about =
                display.run(QStringLiteral("xwininfo"), {"-children", "-stats", "-id", id});
            return about.contains("Override Redirect State: yes") &&
                   QRegularExpression(QStringLiteral("Parent window id: \\S+ \\(the root window\\)"))
                       .match(QString::fromLatin1(about))
                       .hasMatch();
        });
    }
    // Opens the tray menu with a right click on the icon and chooses an item with the keyboard (the
    // pointer leaves the menu first, so that no item is under it).
    void choose(MenuItem::Downs downs)
    {
        // A click that reaches an icon the tray has only just embedded again can be lost on a loaded
        // machine: click once more when no menu shows.
        bool open = false;
        for (int attempt = 0; attempt < 3 && !open; ++attempt) {
            ASSERT_TRUE(display.click(icon(), 11, 15, 3));
            open = QTest::qWaitFor([&] { return !menuWindow().isEmpty(); }, WaitMs / 3);
        }
        ASSERT_TRUE(open) << "the menu opens";
        ASSERT_FALSE(display.xdotool({"mousemove", "--sync", "300", "600"}).isNull());
        QStringList keys{"key", "--delay", "60"};
        for (int i = 0; i < downs; ++i)
            keys << "Down";
        ASSERT_FALSE(display.xdotool(keys << "Return").isNull());
        ASSERT_TRUE(until([&] { return menuWindow().isEmpty(); })) << "the menu closes";
    }
    // Whether the connector picture of the "Select device" page shows an open link (green; blue while
    // closed). The port alone says less: the start-up port check holds it for a while too.
    bool connectorGreen() const
    {
        const QImage picture = WindowPicture(display, window);
        if (picture.isNull()) return false;
        const QRgb colour = picture.pixel(ConnectorX, ConnectorY);
        return qGreen(colour) - qRed(colour) > 60 && qGreen(colour) - qBlue(colour) > 60;
    }
    // The page whose button shows the selected colour (a light blue), or NoPage when not exactly one does.
    int selectedPage() const
    {
        const QImage picture = WindowPicture(display, window);
        int selected = NoPage;
        for (int page = 0; page < PageButtonCount && !picture.isNull(); ++page) {
            const QRgb colour = picture.pixel(PageButtonX, PageButtonFirstY + page * PageButtonStep);
            if (qBlue(colour) - qRed(colour) < 50) continue;
            if (selected != NoPage) return NoPage;
            selected = page;
        }
        return selected;
    }

    XvfbDisplay display;
    TrayPanel tray{display};
    std::unique_ptr<QProcess> quiven;
    QByteArray window;
};
} // namespace

TEST_F(TrayExecutable, HidingPutsTheIconInTheTrayAndItsClicksShowTheWindows)
{
    if (!tray.running())
        GTEST_SKIP() << "needs Xvfb, xdotool, xwininfo and trayer on display "
                     << display.name().toStdString();
    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_TRUE(icon().isEmpty()) << "no icon while the window shows";
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        const QByteArray shown = hide();
        ASSERT_FALSE(shown.isEmpty());
        // A left click shows the information window, a middle click the thermometer; the main window
        // stays in the tray.
        ASSERT_TRUE(display.click(shown, 11, 15));
        EXPECT_TRUE(until([&] { return !windowSized(InfoSize).isEmpty(); })) << "the information window";
        ASSERT_TRUE(display.click(shown, 11, 15, 2));
        EXPECT_TRUE(until([&] { return !windowSized(ThermometerSize).isEmpty(); })) << "the thermometer";
        EXPECT_FALSE(display.viewable(window));
        // A double click brings the main window back, takes the icon away and closes both windows.
        ASSERT_TRUE(display.click(shown, 11, 15, 1, 2));
        EXPECT_TRUE(until([&] { return display.viewable(window); })) << "the main window is back";
        EXPECT_TRUE(until([&] { return icon().isEmpty(); })) << "the icon leaves the tray";
        EXPECT_TRUE(until([&] { return windowSized(InfoSize).isEmpty(); }))
            << "the information window closes";
        EXPECT_TRUE(until([&] { return windowSized(ThermometerSize).isEmpty(); }))
            << "the thermometer closes";
    }
}

TEST_F(TrayExecutable, MenuItemsSwitchTheFlagsAndOpenTheirPages)
{
    if (!tray.running())
        GTEST_SKIP() << "needs Xvfb, xdotool, xwininfo and trayer on display "
                     << display.name().toStdString();
    writeBytes(homeFile(QStringLiteral("ps.txt")), "NEWS");
    writeBytes(homeFile(QStringLiteral("rt.txt")), "MORNING SHOW");
    linkPort();
    // Connected by the start-up actions: the menu's switch and page items follow the link.
    ASSERT_NO_FATAL_FAILURE(start("Auto connect=1\r\n[Select device]\r\nCOM Port=COM 3\r\nDevice=0\r\n"
                                  "[Dynamic RT and PS]\r\nDynamic PS=" +
                                  QFile::encodeName(homeFile(QStringLiteral("ps.txt"))) +
                                  "\r\nDynamic RT=" + QFile::encodeName(homeFile(QStringLiteral("rt.txt"))) +
                                  "\r\nFrom file=1\r\n"));
    ASSERT_TRUE(until([&] { return connectorGreen(); })) << "connected";
    const struct
    {
        const char *item;
        MenuItem::Downs downs;
        QByteArray sent; // at the encoder
        int page;        // in front of the restored window, or NoPage while it stays in the tray
    } cases[] = {
        {"TP", MenuItem::Tp, "TP1\r\n", NoPage},
        {"TA", MenuItem::Ta, "TA1\r\n", NoPage},
        {"TA again", MenuItem::Ta, "TA0\r\n", NoPage},
        {"Dynamic PS", MenuItem::DynamicPs, "PSNEWS    \r\n", NoPage},
        {"Dynamic RT", MenuItem::DynamicRt, "RT" + QByteArray("MORNING SHOW").leftJustified(64) + "\r\n",
         NoPage},
        {"RDS Settings", MenuItem::RdsSettings, "", Page::RdsSettingsPage},
        {"DPS and DRT", MenuItem::DpsAndDrt, "", Page::DynamicTextsPage},
        {"Other Settings", MenuItem::OtherSettings, "", Page::OtherSettingsPage},
        {"Information", MenuItem::Information, "", Page::InformationPage},
        {"Show", MenuItem::Show, "", Page::InformationPage},
    };
    // The icon while connected and idle, before anything was sent, once it is drawn (more than the tray's
    // background colour).
    ASSERT_FALSE(hide().isEmpty());
    QImage connectedIcon;
    ASSERT_TRUE(until([&] {
        connectedIcon = WindowPicture(display, icon());
        return !connectedIcon.isNull() && connectedIcon != filled(connectedIcon, connectedIcon.pixel(0, 0));
    }));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        if (display.viewable(window)) {
            ASSERT_FALSE(hide().isEmpty());
        }
        ASSERT_NO_FATAL_FAILURE(choose(c.downs));
        EXPECT_EQ(pty.read(c.sent.size(), WaitMs), c.sent);
        if (c.page == NoPage) {
            EXPECT_FALSE(display.viewable(window)) << "the window stays in the tray";
            // The send plays the icon's pictures (a second at most), then the icon shows the link again.
            QElapsedTimer sinceSent;
            sinceSent.start();
            EXPECT_TRUE(until([&] {
                return sinceSent.elapsed() > 1000 && WindowPicture(display, icon()) == connectedIcon;
            })) << "the icon shows the open link again";
            continue;
        }
        EXPECT_TRUE(until([&] { return display.viewable(window); })) << "the main window is back";
        EXPECT_TRUE(until([&] { return icon().isEmpty(); })) << "the icon leaves the tray";
        EXPECT_TRUE(until([&] { return selectedPage() == c.page; })) << "its page in front";
    }
    // "Exit" closes the program as "Close" does: RM to the encoder, and nothing else sent on the way.
    ASSERT_FALSE(hide().isEmpty());
    ASSERT_NO_FATAL_FAILURE(choose(MenuItem::Exit));
    EXPECT_EQ(waitForExit(*quiven), 0);
    EXPECT_EQ(pty.read(4, WaitMs) + pty.readAvailable(), "RM\r\n");
}
