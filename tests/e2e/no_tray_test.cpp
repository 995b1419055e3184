// SPDX-License-Identifier: GPL-3.0-or-later
// The real executable on a desktop without a tray (a private X display and nothing else): the information
// page's buttons show the information and thermometer windows, and a window moved while it stays open
// keeps its place.
#include "ExecutableFixture.h"
#include "XvfbDisplay.h"

#include "shared/SettingsFile.h"

namespace {
constexpr const char *MainTitle = "\"Quiven\" Encoder";
constexpr QSize InfoSize(550, 143), ThermometerSize(300, 143);
// Window coordinates: the "Information" page button, and the page's two window buttons.
constexpr int InformationX = 50, InformationY = 298;
constexpr int InfoButtonX = 383, ThermometerButtonX = 493, WindowButtonsY = 65;

class NoTrayExecutable : public ExecutableFixture
{
  protected:
    void TearDown() override
    {
        endKept(quiven);
        ExecutableFixture::TearDown();
    }
    QByteArray shownWindow(QSize size) const
    {
        QByteArray id;
        const bool shown = QTest::qWaitFor(
            [&] { return !(id = display.windowSized(QStringLiteral("quiven"), size)).isEmpty(); }, WaitMs);
        return shown ? id : QByteArray();
    }

    XvfbDisplay display;
    std::unique_ptr<QProcess> quiven;
};
} // namespace

TEST_F(NoTrayExecutable, TheInformationPageShowsTheWindowsAndAMovedOneKeepsItsPlace)
{
    if (display.name().isEmpty()) GTEST_SKIP() << "needs Xvfb and xdotool";
    // A free port enables the information page's button.
    linkPort();
    // The information window below the main window, clear of its buttons.
    writeSettings("[General window]\r\nLeft=0\r\nTop=0\r\n[Info window]\r\nLeft=0\r\nTop=500\r\n"
                  "[Other settings]\r\nNo show logo=1\r\n");
    QProcessEnvironment onDisplay = display.environment();
    onDisplay.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    quiven = launch({}, onDisplay);
    ASSERT_TRUE(waitUntilRunning(*quiven));
    const QByteArray window =
        display.xdotool({"search", "--sync", "--onlyvisible", "--name", QString::fromLatin1(MainTitle)})
            .split('\n')
            .first();
    ASSERT_FALSE(window.isEmpty());

    ASSERT_TRUE(display.click(window, InformationX, InformationY));
    ASSERT_TRUE(display.click(window, InfoButtonX, WindowButtonsY));
    const QByteArray info = shownWindow(InfoSize);
    ASSERT_FALSE(info.isEmpty()) << "the information window shows";
    ASSERT_TRUE(display.click(window, ThermometerButtonX, WindowButtonsY));
    EXPECT_FALSE(shownWindow(ThermometerSize).isEmpty()) << "the thermometer window shows";

    // Moved and left open, the information window's place reaches rds.ini with the batched save.
    ASSERT_FALSE(display.xdotool({"windowmove", info, "200", "300"}).isNull());
    const SettingsFile ini(homeFile(QStringLiteral("rds.ini")));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return ini.readInteger("Info window", "Left", -1) == 200 &&
                   ini.readInteger("Info window", "Top", -1) == 300;
        },
        WaitMs))
        << settings().constData();
    terminate(*quiven);
    EXPECT_EQ(waitForExit(*quiven), 0);
    EXPECT_EQ(ini.readInteger("Info window", "Left", -1), 200) << "the shutdown keeps it";
}
