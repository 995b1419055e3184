// The real executable on a private X display, clicked as a user clicks it: the RDS settings page's send
// buttons write their commands to the encoder (a pseudo-terminal).
#include "ExecutableFixture.h"
#include "XvfbDisplay.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Window coordinates (the window has no frame) of the controls clicked.
struct Spot
{
    int x, y;
};
constexpr Spot ConnectButton{135, 121};
constexpr Spot RdsPageButton{50, 133};
constexpr Spot PtyEntry{161, 161};
constexpr Spot StaticPsEntry{161, 92};
constexpr Spot SendPi{359, 99};
constexpr Spot SendStaticPs{389, 99};
constexpr Spot SendPty{429, 99};

class RdsSettingsExecutable : public ExecutableFixture
{
  protected:
    // Whether the process has the pseudo-terminal's slave open.
    bool holdsPort(const QProcess &process) const
    {
        const QString fds = QStringLiteral("/proc/%1/fd").arg(process.processId());
        for (const QFileInfo &fd : QDir(fds).entryInfoList(QDir::System | QDir::NoDotAndDotDot))
            if (fd.symLinkTarget() == pty.slavePath()) return true;
        return false;
    }
    void clickAt(const XvfbDisplay &display, const QByteArray &window, Spot spot)
    {
        ASSERT_FALSE(display
                         .xdotool({"mousemove", "--sync", "--window", window, QString::number(spot.x),
                                   QString::number(spot.y), "click", "1"})
                         .isNull());
    }
};
} // namespace

TEST_F(RdsSettingsExecutable, SendButtonsWriteTheirCommandsToTheEncoder)
{
    XvfbDisplay display;
    if (display.name().isEmpty()) GTEST_SKIP() << "needs Xvfb and xdotool";
    QProcessEnvironment onDisplay;
    onDisplay.insert(QStringLiteral("DISPLAY"), display.name());
    onDisplay.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    const struct
    {
        const char *device;
        std::vector<std::pair<std::vector<Spot>, QByteArray>> steps; // clicks, bytes at the encoder
        QByteArray lineEnd;
    } cases[] = {
        {"0", {{{SendPi}, "PI124,111\r\n"}, {{PtyEntry, SendPty}, "PT11\r\n"}}, "\r\n"},
        {"2",
         {{{SendPi}, "PI124,111\n"},
          {{StaticPsEntry, SendStaticPs}, "PSNEWS    \n"},
          {{PtyEntry, SendPty}, "PT11\n"}},
         "\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.device);
        // The window at the top left, clear of the logo in the middle of the screen.
        writeSettings(
            QByteArray("[General window]\r\nLeft=0\r\nTop=0\r\n[Select device]\r\nCOM Port=COM 3\r\n"
                       "Device=") +
            c.device + "\r\n[RDS Settings]\r\nPI=7C6F\r\nPS=NEWS\r\nPTY=11\r\n");
        linkPort();
        const auto quiven = launch({}, onDisplay);
        ASSERT_TRUE(waitUntilRunning(*quiven));
        const QByteArray window =
            display.xdotool({"search", "--sync", "--onlyvisible", "--name", "Encoder"}).split('\n').first();
        ASSERT_FALSE(window.isEmpty());
        clickAt(display, window, ConnectButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return holdsPort(*quiven); }, WaitMs));
        clickAt(display, window, RdsPageButton);
        for (const auto &[clicks, sent] : c.steps) {
            for (const Spot spot : clicks)
                clickAt(display, window, spot);
            EXPECT_EQ(pty.read(sent.size(), WaitMs), sent);
        }
        terminate(*quiven);
        EXPECT_EQ(waitForExit(*quiven), 0);
        EXPECT_EQ(pty.read(2 + c.lineEnd.size(), WaitMs), "RM" + c.lineEnd) << "only RM after them";
    }
}
