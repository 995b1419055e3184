// SPDX-License-Identifier: GPL-3.0-or-later
// A window's position and size kept in a section of a settings file in the program folder.
#include "platform/WindowPlacement.h"
#include "shared/SettingsFile.h"
#include "support/ProgramFolderFixture.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

class WindowPlacementTest : public ProgramFolderFixture
{
  protected:
    SettingsFile rds() const { return SettingsFile(homeFile(QStringLiteral("rds.ini"))); }
    // A window at its designed place: 100, 120, 300 x 200.
    static void design(QWidget &window)
    {
        window.move(100, 120);
        window.resize(300, 200);
    }
};

const QByteArray Sections[] = {"General window", "Info window", "Thermometer Window", "DPS Scheduler",
                               "DRT Scheduler"};

struct RestoreCase
{
    QByteArray keys;
    QRect expected;
};

// The key lines under the window's section.
const RestoreCase RestoreCases[] = {
    {"", QRect(100, 120, 300, 200)},
    {"Width=500\r\n", QRect(100, 120, 500, 200)},
    {"left=7\r\nTOP=8\r\nWidth=400\r\nHeight=350\r\n", QRect(7, 8, 400, 350)},
};

TEST_F(WindowPlacementTest, MissingKeysKeepTheDesignedPlace)
{
    for (const QByteArray &section : Sections) {
        for (const RestoreCase &c : RestoreCases) {
            writeBytes(homeFile(QStringLiteral("rds.ini")),
                       "[Other]\r\nLeft=5\r\n[" + section.toLower() + "]\r\n" + c.keys);
            QWidget window;
            design(window);
            WindowPlacement placement("rds.ini\\" + section);
            placement.restore(&window);
            EXPECT_EQ(QRect(window.pos(), window.size()), c.expected)
                << section.constData() << c.keys.constData();
        }
    }
}

TEST_F(WindowPlacementTest, RestoresOnlyOnce)
{
    QWidget window;
    design(window);
    WindowPlacement placement("rds.ini\\Info window");
    placement.restore(&window);
    rds().write("Info window", "Left", "1");
    placement.restore(&window);
    EXPECT_EQ(window.pos(), QPoint(100, 120));
}

TEST_F(WindowPlacementTest, SaveWritesAllFourKeysAndKeepsTheRest)
{
    writeBytes(homeFile(QStringLiteral("rds.ini")),
               "[RDS Settings]\r\nPTY=3\r\n[DPS Scheduler]\r\nTop=1\r\n");
    QWidget window;
    design(window);
    WindowPlacement placement("rds.ini\\DPS Scheduler");
    placement.restore(&window);
    EXPECT_EQ(window.pos(), QPoint(100, 1));
    window.move(-20, 30);
    window.resize(640, 480);
    placement.save(&window);
    EXPECT_EQ(
        readBytes(homeFile(QStringLiteral("rds.ini"))),
        "[RDS Settings]\r\nPTY=3\r\n[DPS Scheduler]\r\nTop=30\r\nLeft=-20\r\nWidth=640\r\nHeight=480\r\n");
}

TEST_F(WindowPlacementTest, TheFileIsAlwaysInTheProgramFolder)
{
    const WindowPlacement placement("C:\\Program Files\\..\\RDS.INI\\Thermometer Window");
    EXPECT_EQ(placement.filePath(), homeFile(QStringLiteral("RDS.INI")));
    EXPECT_EQ(placement.section(), "Thermometer Window");
}

TEST_F(WindowPlacementTest, APropertyWithoutSettingsFileRemembersNothing)
{
    QWidget window;
    design(window);
    WindowPlacement placement("Quiven\\General window");
    EXPECT_FALSE(placement.valid());
    placement.restore(&window);
    placement.save(&window);
    EXPECT_EQ(window.pos(), QPoint(100, 120));
    EXPECT_TRUE(QDir(home()).isEmpty());
}

struct ScreenCase
{
    const char *what;
    QRect place;
    QList<QRect> screens;
    QRect expected;
};

const QRect Laptop(0, 0, 1024, 768);
const QRect RightMonitor(1024, -200, 1920, 1080);

const ScreenCase ScreenCases[] = {
    {"inside", QRect(100, 120, 565, 464), {Laptop}, QRect(100, 120, 565, 464)},
    {"a corner shows", QRect(1024 - 32, 768 - 32, 565, 464), {Laptop}, QRect(992, 736, 565, 464)},
    {"too little shows", QRect(1024 - 31, 100, 565, 464), {Laptop}, QRect(1024 - 565, 100, 565, 464)},
    {"on a second monitor that is gone", QRect(2500, 300, 565, 464), {Laptop}, QRect(459, 300, 565, 464)},
    {"far up and left", QRect(-3000, -3000, 565, 464), {Laptop}, QRect(0, 0, 565, 464)},
    {"larger than the screen", QRect(5000, 5000, 2000, 1000), {Laptop}, QRect(0, 0, 2000, 1000)},
    {"small window wholly shown", QRect(1000, 750, 20, 10), {Laptop}, QRect(1000, 750, 20, 10)},
    {"on the second monitor",
     QRect(1500, -150, 565, 464),
     {Laptop, RightMonitor},
     QRect(1500, -150, 565, 464)},
    {"above the second monitor",
     QRect(2000, -900, 565, 464),
     {Laptop, RightMonitor},
     QRect(2000, -200, 565, 464)},
    {"below the laptop", QRect(100, 1000, 565, 464), {Laptop, RightMonitor}, QRect(100, 768 - 464, 565, 464)},
    {"below both, nearer the monitor",
     QRect(300, 2000, 565, 464),
     {Laptop, RightMonitor},
     QRect(1024, 1080 - 200 - 464, 565, 464)},
    {"no screens", QRect(9000, 9000, 565, 464), {}, QRect(9000, 9000, 565, 464)},
};

TEST(ReachablePlace, MovesAPlaceThatShowsTooLittleOntoTheNearestScreen)
{
    for (const ScreenCase &c : ScreenCases)
        EXPECT_EQ(ReachablePlace(c.place, c.screens), c.expected) << c.what;
}

TEST_F(WindowPlacementTest, APlaceOffEveryScreenIsRestoredOntoTheScreen)
{
    writeBytes(homeFile(QStringLiteral("rds.ini")),
               "[General window]\r\nLeft=3000\r\nTop=-2000\r\nWidth=300\r\nHeight=200\r\n");
    QWidget window;
    design(window);
    WindowPlacement placement("rds.ini\\General window");
    placement.restore(&window);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(QRect(window.pos(), window.size()))) << window.x() << "," << window.y();
    EXPECT_EQ(window.size(), QSize(300, 200));
}

} // namespace
