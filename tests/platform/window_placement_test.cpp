// A window's position and size kept in a section of a settings file in the program folder.
#include "platform/SettingsFile.h"
#include "platform/WindowPlacement.h"
#include "support/ProgramFolderFixture.h"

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

} // namespace
