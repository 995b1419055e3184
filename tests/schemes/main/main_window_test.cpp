// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/MainWindowFixture.h"

#include <QMenu>
#include <QSystemTrayIcon>
#include <functional>

namespace {
class MainWindowTest : public MainWindowFixture
{
  protected:
    QMenu *trayMenu() const { return control<QMenu>("Tray menu"); }
    std::vector<int> enabledMenuItems() const
    {
        std::vector<int> items;
        const QList<QAction *> actions = trayMenu()->actions();
        for (int i = 0; i < actions.size(); ++i)
            if (!actions[i]->isSeparator() && actions[i]->isEnabled()) items.push_back(i);
        return items;
    }
    std::vector<QByteArray> enabledPageButtons() const
    {
        std::vector<QByteArray> enabled;
        for (const char *name : PageButtons)
            if (control(name)->isEnabled()) enabled.push_back(name);
        return enabled;
    }
    // The colour at the bottom of a button's face.
    QColor faceColor(const QByteArray &name) const
    {
        QWidget *button = control(name);
        return button->grab().toImage().pixelColor(button->width() / 2, button->height() - 4);
    }

    static constexpr const char *PageButtons[] = {"Select\r\ndevice", "RDS\r\nSettings",
                                                  "Dynamic\r\nPS and RT", "Other\r\nsettings", "Information"};
    const std::vector<int> ShowAndExit = {0, 12};
};
} // namespace

TEST_F(MainWindowTest, PageButtonsAndMenuItemsAtStart)
{
    const struct
    {
        const char *name;
        bool freePort;
        std::vector<QByteArray> enabled;
    } cases[] = {{"no free port", false, {}},
                 {"a free port", true, {"Select\r\ndevice", "Other\r\nsettings", "Information"}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.freePort) linkPort();
        build();
        EXPECT_TRUE(enabledPageButtons().empty()) << "all disabled when the window is made";
        start();
        EXPECT_EQ(enabledPageButtons(), c.enabled);
        EXPECT_EQ(enabledMenuItems(), ShowAndExit);
        EXPECT_EQ(window()->windowTitle(), QStringLiteral("\"Quiven\" Encoder"));
        EXPECT_EQ(window()->size(), QSize(565, 464));
        stop();
    }
    // The selected colour list paints the face light blue, the normal one grey.
    linkPort();
    start();
    const QColor selected = faceColor("Select\r\ndevice");
    EXPECT_GT(selected.blue(), selected.red() + 100) << selected.name().toStdString();
}

TEST_F(MainWindowTest, ConnectingEnablesTheLinkedPagesAndTheirItems)
{
    linkPort();
    start();
    connect();
    EXPECT_EQ(enabledMenuItems(), (std::vector<int>{0, 2, 3, 4, 5, 7, 8, 9, 10, 12}));
    EXPECT_EQ(enabledPageButtons(), std::vector<QByteArray>(std::begin(PageButtons), std::end(PageButtons)));
    click("Disconnect");
    EXPECT_EQ(enabledMenuItems(), ShowAndExit);
    EXPECT_EQ(enabledPageButtons(),
              (std::vector<QByteArray>{"Select\r\ndevice", "Other\r\nsettings", "Information"}));
}

TEST_F(MainWindowTest, HidingToTheTrayMinimisesWhereThereIsNoTray)
{
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable()) << "the offscreen platform has no tray";
    const struct
    {
        const char *name;
        std::function<void()> hide;
    } cases[] = {
        {"the Hide to tray button", [this] { click("Hide to tray"); }},
        {"the system's minimise command", [this] { window()->setWindowState(Qt::WindowMinimized); }}};
    start();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.hide();
        EXPECT_TRUE(QTest::qWaitFor([&] { return window()->isMinimized(); }, WaitMs));
        EXPECT_TRUE(window()->isVisible()) << "still reachable from the taskbar";
        trayMenu()->actions().at(0)->trigger(); // "Show"
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window()->isMinimized(); }, WaitMs));
    }
}

TEST_F(MainWindowTest, OnlyTheCloseOperationWritesTheWindowPlacement)
{
    const struct
    {
        const char *name;
        std::function<void()> close;
        bool placementWritten;
    } cases[] = {
        {"the Close button", [this] { click("Close"); }, true},
        {"the tray menu's Exit", [this] { trayMenu()->actions().at(12)->trigger(); }, true},
        {"the system's close command", [this] { program->closeBySystem(); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(homeFile("rds.ini"));
        start();
        window()->move(40, 50);
        c.close();
        EXPECT_FALSE(window()->isVisible());
        EXPECT_FALSE(HooksEnabled()) << "closing the main window ends the program";
        const QByteArray ini = settings();
        EXPECT_TRUE(ini.contains("[Select device]")) << "the shutdown saves ran";
        EXPECT_EQ(ini.contains("[General window]\r\nLeft=40\r\nTop=50\r\nWidth=565\r\nHeight=464\r\n"),
                  c.placementWritten)
            << ini.constData();
        EXPECT_EQ(ini.contains("General window"), c.placementWritten);
        stop();
    }
}

TEST_F(MainWindowTest, StoredPlacementIsAppliedWhenTheWindowFirstShows)
{
    writeSettings("[General window]\r\nLeft=70\r\nTop=80\r\n");
    start();
    EXPECT_EQ(window()->pos(), QPoint(70, 80));
    EXPECT_EQ(window()->size(), QSize(565, 464)) << "a missing key keeps the window's own value";
}
