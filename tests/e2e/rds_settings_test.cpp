// SPDX-License-Identifier: GPL-3.0-or-later
// The real executable on a private X display, clicked as a user clicks it: the RDS settings page's send
// buttons, "Transmit CT" and the memory buttons write their commands to the encoder (a pseudo-terminal).
#include "ExecutableFixture.h"
#include "XvfbDisplay.h"

#include <algorithm>

namespace {
// Window coordinates (the window has no frame) of the controls clicked.
struct Spot
{
    int x, y;
};
constexpr Spot ConnectButton{135, 121};
constexpr Spot RdsPageButton{50, 133};
constexpr Spot ScrollingPsEntry{161, 92};
constexpr Spot PagedPsEntry{161, 115};
constexpr Spot RtEntry{161, 138};
constexpr Spot PtyEntry{161, 161};
constexpr Spot StaticPsEntry{161, 92};
constexpr Spot AfEntry{161, 230};
constexpr Spot RadioTextEdit{377, 76};
constexpr Spot SendPi{359, 99};
constexpr Spot SendStaticPs{389, 99};
constexpr Spot SendPty{429, 99};
// "Send PS" of both PS panels, "Send RT" and "Send AF" share one place.
constexpr Spot SendOnPanel{495, 236};
constexpr Spot TransmitCt{100, 282};
constexpr Spot SaveToEeprom{294, 281};
constexpr Spot ReadFromEeprom{464, 281};

// The TI command (text form) for the local time `at`: the day number, hour and minute of RDS group 4A.
QByteArray clockTimeCommand(const QDateTime &at)
{
    const qint64 mjd = at.date().toJulianDay() - 2400001;
    const int h = at.time().hour(), m = at.time().minute();
    const qint64 bytes[] = {(mjd >> 15) & 3, (mjd >> 7) & 255, ((mjd * 2) & 255) | ((h >> 4) & 1),
                            ((h * 16) & 240) | ((m >> 2) & 15), (m * 64) & 192};
    QByteArray command = "TI";
    for (const qint64 b : bytes)
        command += QByteArray::number(b) + ',';
    command.chop(1);
    return command + "\r\n";
}

class RdsSettingsExecutable : public ExecutableFixture
{
  protected:
    // The logo lies over the middle of the screen, and over the lower right of the window, for its first
    // ten seconds: waits until it has gone.
    static bool waitForLogoGone(const XvfbDisplay &display)
    {
        const auto logoShown = [&] {
            return !display.xdotool({"search", "--onlyvisible", "--name", "Quiven logo"}).isEmpty();
        };
        // First until it shows (it may already have), then until it has gone.
        (void)QTest::qWaitFor(logoShown, WaitMs);
        return QTest::qWaitFor([&] { return !logoShown(); }, 3 * WaitMs);
    }
    // The bytes up to and including the next LF.
    QByteArray readLine()
    {
        QByteArray line;
        while (!line.endsWith('\n')) {
            const QByteArray next = pty.read(1, WaitMs);
            if (next.isEmpty()) break;
            line += next;
        }
        return line;
    }
    void clickAt(const XvfbDisplay &display, const QByteArray &window, Spot spot)
    {
        ASSERT_TRUE(display.click(window, spot.x, spot.y));
    }
    // Starts the program on `display` with the settings written before, connects, and brings the RDS
    // settings page to the front once the logo has gone. With `connected` the settings connect at start
    // and show no logo.
    void startOnRdsPage(const XvfbDisplay &display, std::unique_ptr<QProcess> &quiven, QByteArray &window,
                        bool connected = false)
    {
        QProcessEnvironment onDisplay;
        onDisplay.insert(QStringLiteral("DISPLAY"), display.name());
        onDisplay.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        linkPort();
        quiven = launch({}, onDisplay);
        ASSERT_TRUE(waitUntilRunning(*quiven));
        window =
            display.xdotool({"search", "--sync", "--onlyvisible", "--name", "Encoder"}).split('\n').first();
        ASSERT_FALSE(window.isEmpty());
        if (!connected) clickAt(display, window, ConnectButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return holdsPort(*quiven); }, WaitMs));
        clickAt(display, window, RdsPageButton);
        if (!connected) {
            ASSERT_TRUE(waitForLogoGone(display));
        }
    }
};
} // namespace

TEST_F(RdsSettingsExecutable, SendButtonsWriteTheirCommandsToTheEncoder)
{
    XvfbDisplay display;
    if (display.name().isEmpty()) GTEST_SKIP() << "needs Xvfb and xdotool";
    const struct
    {
        const char *device;
        std::vector<std::pair<std::vector<Spot>, QByteArray>> steps; // clicks, bytes at the encoder
        QByteArray lineEnd;
    } cases[] = {
        {"0",
         {{{SendPi}, "PI124,111\r\n"},
          {{ScrollingPsEntry, SendOnPanel}, "PSHELLO        \r\nDS5,1\r\n"},
          {{PagedPsEntry, SendOnPanel}, "PSNEWS    RADIO   \r\nDS4,8\r\n"},
          {{RtEntry, SendOnPanel}, "RT" + QByteArray("RADIO ONE").leftJustified(64) + "\r\n"},
          {{PtyEntry, SendPty}, "PT11\r\n"},
          {{AfEntry, SendOnPanel}, "AF227,175,106,136,205,205,205,205\r\n"},
          {{SaveToEeprom}, "SM\r\n"},
          {{ReadFromEeprom}, "RM\r\n"}},
         "\r\n"},
        {"2",
         {{{SendPi}, "PI124,111\n"},
          {{StaticPsEntry, SendStaticPs}, "PSNEWS    \n"},
          {{PtyEntry, SendPty}, "PT11\n"},
          {{SaveToEeprom}, "SM\n"},
          {{ReadFromEeprom}, "RM\n"}},
         "\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.device);
        // The window at the top left: the logo in the middle of the screen covers part of it at first.
        writeSettings(
            QByteArray("[General window]\r\nLeft=0\r\nTop=0\r\n[Select device]\r\nCOM Port=COM 3\r\n"
                       "Device=") +
            c.device +
            "\r\n[RDS Settings]\r\nPI=7C6F\r\nPS=NEWS\r\nPTY=11\r\nScrolling PS=HELLO\r\n"
            "SPS change int=5\r\nPage PS1=NEWS\r\nPage PS2=RADIO\r\nPPS change int=4\r\nRT=RADIO ONE\r\n"
            "AF Number=2\r\nLocal AF=175\r\nAF1=106\r\nAF2=136\r\nAF3=205\r\nAF4=205\r\nAF5=205\r\n"
            "AF6=205\r\n");
        std::unique_ptr<QProcess> quiven;
        QByteArray window;
        ASSERT_NO_FATAL_FAILURE(startOnRdsPage(display, quiven, window));
        for (const auto &[clicks, sent] : c.steps) {
            for (const Spot spot : clicks)
                clickAt(display, window, spot);
            EXPECT_EQ(pty.read(sent.size(), WaitMs), sent);
        }
        if (c.lineEnd == "\r\n") {
            // Clock time: the first TI a second after ticking the box (the minute may turn meanwhile);
            // unticking stops it.
            const QDateTime before = QDateTime::currentDateTime();
            clickAt(display, window, TransmitCt);
            const QByteArray sent = readLine();
            EXPECT_TRUE(sent == clockTimeCommand(before) ||
                        sent == clockTimeCommand(QDateTime::currentDateTime()))
                << sent.constData();
            clickAt(display, window, TransmitCt);
        }
        terminate(*quiven);
        EXPECT_EQ(waitForExit(*quiven), 0);
        // A minute that turned before the box was unticked may have sent one more TI before RM.
        const QByteArray rm = "RM" + c.lineEnd;
        QByteArray rest = pty.read(rm.size(), WaitMs);
        (void)QTest::qWaitFor(
            [&] {
                if (!rest.endsWith(rm)) rest += pty.read(1, 100);
                return rest.endsWith(rm);
            },
            WaitMs);
        if (c.lineEnd == "\r\n" && rest.startsWith("TI")) rest = rest.mid(rest.indexOf('\n') + 1);
        EXPECT_EQ(rest, rm) << "only RM after them";
    }
}

TEST_F(RdsSettingsExecutable, AChangedSettingSurvivesAKillSoonAfter)
{
    XvfbDisplay display;
    if (display.name().isEmpty()) GTEST_SKIP() << "needs Xvfb and xdotool";
    writeSettings("[General window]\r\nLeft=0\r\nTop=0\r\n[Select device]\r\nCOM Port=COM 3\r\n");
    std::unique_ptr<QProcess> quiven;
    QByteArray window;
    ASSERT_NO_FATAL_FAILURE(startOnRdsPage(display, quiven, window));
    // A box that sends a command, and a radio text typed but not sent.
    clickAt(display, window, TransmitCt);
    clickAt(display, window, RtEntry);
    clickAt(display, window, RadioTextEdit);
    // No window manager gives the window the keyboard: it is given by hand.
    ASSERT_FALSE(display.xdotool({"windowfocus", "--sync", window}).isNull());
    ASSERT_FALSE(display.xdotool({"type", "--delay", "20", "ON AIR"}).isNull());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return settings().contains("CT=1") && settings().contains("RT=ON AIR"); }, WaitMs))
        << settings().constData();
    EXPECT_EQ(quiven->state(), QProcess::Running) << "written while the program runs";
    ::kill(pid_t(quiven->processId()), SIGKILL);
    EXPECT_EQ(waitForExit(*quiven), -1);
    EXPECT_TRUE(settings().contains("[RDS Settings]\r\nCT=1")) << settings().constData();
    EXPECT_TRUE(settings().contains("\r\nRT=ON AIR\r\n")) << settings().constData();
}

// Every stored text that goes on air, with CR, LF and VT in it as another program may have written it: each
// command is one line on the wire (a CR or VT is a space, an LF ends the value, as it ends the file's line),
// and the close keeps every character of what was read, as the field shows it.
TEST_F(RdsSettingsExecutable, StoredTextsWithLineBreaksGoOutAsOneLineAndSurviveAClose)
{
    XvfbDisplay display;
    if (display.name().isEmpty()) GTEST_SKIP() << "needs Xvfb and xdotool";
    struct Key
    {
        const char *section;
        const char *key;
        QByteArray stored;
        std::vector<Spot> clicks; // none: the text goes out by itself
        QByteArray sent;          // what reaches the encoder for it
        QByteArray kept;          // the line rds.ini holds after the close
    };
    const QByteArray tvDay = "Tv\rSM\vN";
    using Lines = std::vector<std::pair<QByteArray, QByteArray>>; // section, line
    const struct
    {
        const char *device;
        Lines settings; // more settings of this start
        std::vector<Key> keys;
    } starts[] = {
        {"0",
         {{"RDS Settings", "SPS change int=5"}, {"RDS Settings", "PPS change int=4"}},
         {{"RDS Settings", "PI", "7C\r6F", {SendPi}, "", "PI=7C 6F"},
          {"RDS Settings",
           "Scrolling PS",
           "Scr\rSM\vX",
           {ScrollingPsEntry, SendOnPanel},
           "PSScr SM X        \r\nDS5,1\r\n",
           "Scrolling PS=Scr SM X"},
          {"RDS Settings",
           "Page PS1",
           "N\rS\vX",
           {PagedPsEntry, SendOnPanel},
           "PSN S X   \r\nDS4,8\r\n",
           "Page PS1=N S X"},
          {"RDS Settings",
           "RT",
           "R\rSM\vT",
           {RtEntry, SendOnPanel},
           "RT" + QByteArray("R SM T").leftJustified(64) + "\r\n",
           "RT=R SM T"}}},
        {"2",
         {},
         {{"RDS Settings", "PS", "P\rSM\vS", {StaticPsEntry, SendStaticPs}, "PSP SM S  \n", "PS=P SM S"},
          // The LF ends the value; what follows is a line of its own, kept but never sent.
          {"RDS Settings",
           "RT",
           "L\nSM",
           {RtEntry, SendOnPanel},
           "RT" + QByteArray("L").leftJustified(35) + "\n",
           "RT=L\r\nSM"}}},
        // The weekday names reach the air through "%Day%" in the dynamic RT.
        {"1",
         {{"Other settings", "Auto on drt=1"}, {"Dynamic RT and PS", "From file=0"}},
         {{"Day of week", "Monday", tvDay, {}, "", "Monday=Tv SM N"},
          {"Day of week", "Tuesday", tvDay, {}, "", "Tuesday=Tv SM N"},
          {"Day of week", "Wednesday", tvDay, {}, "", "Wednesday=Tv SM N"},
          {"Day of week", "Thursday", tvDay, {}, "", "Thursday=Tv SM N"},
          {"Day of week", "Friday", tvDay, {}, "", "Friday=Tv SM N"},
          {"Day of week", "Saturday", tvDay, {}, "", "Saturday=Tv SM N"},
          {"Day of week",
           "Sunday",
           tvDay,
           {},
           "RT" + QByteArray("Tv SM N").leftJustified(32) + "\r\n",
           "Sunday=Tv SM N"}}},
    };
    for (const char *day : {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"})
        writeBytes(homeFile(QStringLiteral("DRT %1.dat").arg(QLatin1String(day))),
                   "RadioText =350=;Time =80=;\r\n%Day%;5\r\n");
    for (const auto &start : starts) {
        SCOPED_TRACE(start.device);
        Lines lines{
            {"General window", "Left=0"},         {"General window", "Top=0"},
            {"Select device", "COM Port=COM 3"},  {"Select device", "Device=" + QByteArray(start.device)},
            {"Other settings", "Auto connect=1"}, {"Other settings", "No show logo=1"}};
        lines.insert(lines.end(), start.settings.begin(), start.settings.end());
        for (const Key &k : start.keys)
            lines.emplace_back(k.section, k.key + ("=" + k.stored));
        // Each section once, in the order of its first line.
        QByteArray ini;
        std::vector<QByteArray> sections;
        for (const auto &line : lines)
            if (std::ranges::find(sections, line.first) == sections.end()) sections.push_back(line.first);
        for (const QByteArray &section : sections) {
            ini += "[" + section + "]\r\n";
            for (const auto &[in, line] : lines)
                if (in == section) ini += line + "\r\n";
        }
        writeSettings(ini);
        std::unique_ptr<QProcess> quiven;
        QByteArray window;
        ASSERT_NO_FATAL_FAILURE(startOnRdsPage(display, quiven, window, true));
        QByteArray expected, sent;
        for (const Key &k : start.keys) {
            SCOPED_TRACE(k.key);
            for (const Spot spot : k.clicks)
                clickAt(display, window, spot);
            expected += k.sent;
            if (!expected.isEmpty() && !k.clicks.empty())
                sent += pty.read(expected.size() - sent.size(), WaitMs);
        }
        sent += pty.read(expected.size() - sent.size(), WaitMs);
        EXPECT_EQ(sent, expected);
        terminate(*quiven);
        EXPECT_EQ(waitForExit(*quiven), 0);
        const QByteArray rm = start.device == QByteArray("2") ? "RM\n" : "RM\r\n";
        EXPECT_EQ(pty.read(rm.size(), WaitMs), rm) << "nothing more than RM after them";
        const QByteArray kept = settings();
        for (const Key &k : start.keys)
            EXPECT_TRUE(kept.contains("\n" + k.kept + "\r\n")) << k.key << "\n" << kept.constData();
    }
}
