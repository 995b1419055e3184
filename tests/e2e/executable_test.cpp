// SPDX-License-Identifier: GPL-3.0-or-later
// The real executable: the system's close command, a second start, and the credit argument.
#include "ExecutableFixture.h"
#include "XvfbDisplay.h"
#include "support/ScratchOpener.h"

#include <QWidget>
#include <pwd.h>
#include <unistd.h>

namespace {
class Executable : public ExecutableFixture
{
  protected:
    // The program on `display` with help.pdf in its folder and `path` as its PATH, its log kept; the main
    // window's id in `window`.
    std::unique_ptr<QProcess> launchWithHelp(const XvfbDisplay &display, const QString &path,
                                             QByteArray &window)
    {
        writeBytes(homeFile(QStringLiteral("help.pdf")), "%PDF-1.4\n");
        writeSettings("[General window]\r\nLeft=0\r\nTop=0\r\n[Other settings]\r\nNo show logo=1\r\n");
        QProcessEnvironment onDisplay = display.environment();
        onDisplay.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        onDisplay.insert(QStringLiteral("PATH"), path);
        Launch logged;
        logged.keepLog = true;
        auto running = launch({}, onDisplay, logged);
        EXPECT_TRUE(waitUntilRunning(*running));
        window =
            display.xdotool({"search", "--sync", "--onlyvisible", "--name", "Encoder"}).split('\n').first();
        return running;
    }
};
} // namespace

TEST_F(Executable, SystemCloseEndsWithExitCodeZeroAndSavesTheSelection)
{
    linkPort();
    writeSettings("[Select device]\r\nCOM Port=COM 3\r\n");
    const auto running = launch();
    ASSERT_TRUE(waitUntilRunning(*running));
    terminate(*running);
    EXPECT_EQ(waitForExit(*running), 0);
    const QByteArray ini = settings();
    EXPECT_TRUE(ini.contains("[Select device]\r\nCOM Port=COM 3\r\nDevice=")) << ini.constData();
    EXPECT_FALSE(ini.contains("General window")) << "the system's close writes no window placement";
    EXPECT_EQ(pty.readAvailable(), QByteArray()) << "not connected: nothing reaches the encoder";
}

TEST_F(Executable, SecondStartShowsTheFirstAndEndsByItself)
{
    const QByteArray placement = "[General window]\r\nLeft=70\r\nTop=80\r\nWidth=565\r\nHeight=464\r\n";
    writeSettings(placement);
    start();
    window()->hide();
    const auto second = launch();
    EXPECT_EQ(waitForExit(*second), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window()->isVisible(); }, WaitMs)) << "the first shows itself";
    const QByteArray ini = settings();
    EXPECT_TRUE(ini.contains(placement)) << "the second, never shown, keeps the stored placement\n"
                                         << ini.constData();
    EXPECT_TRUE(ini.contains("[Select device]")) << "the second ran its shutdown saves";
}

TEST_F(Executable, OnlyTheFirstOfTwoStartsKeepsRunning)
{
    const auto first = launch();
    ASSERT_TRUE(waitUntilRunning(*first));
    const auto second = launch();
    EXPECT_EQ(waitForExit(*second), 0);
    EXPECT_EQ(first->state(), QProcess::Running);
    terminate(*first);
    EXPECT_EQ(waitForExit(*first), 0);
    // With the first gone, the name is free again: the next start is a first one.
    const auto third = launch();
    EXPECT_TRUE(waitUntilRunning(*third));
    terminate(*third);
    EXPECT_EQ(waitForExit(*third), 0);
}

TEST_F(Executable, CreditArgumentShowsOnlyItsMessageBoxAndEndsWithZero)
{
    XvfbDisplay display;
    if (display.name().isEmpty()) GTEST_SKIP() << "needs Xvfb and xdotool";
    QProcessEnvironment onDisplay;
    onDisplay.insert(QStringLiteral("DISPLAY"), display.name());
    onDisplay.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    const auto running = launch({"/ih"}, onDisplay);

    const QByteArray box = display.xdotool({"search", "--sync", "--onlyvisible", "--name", "^Information$"});
    ASSERT_FALSE(box.isEmpty()) << "the credit box shows";
    EXPECT_TRUE(display.xdotool({"search", "--name", "Encoder"}).isNull()) << "no main window";
    EXPECT_FALSE(QFileInfo::exists(LocalSlotPath("Quiven"))) << "nothing else was started";
    ASSERT_FALSE(display.xdotool({"windowfocus", "--sync", box.split('\n').first()}).isNull());
    ASSERT_FALSE(display.xdotool({"key", "Return"}).isNull());
    EXPECT_EQ(waitForExit(*running), 0);
}

// A copy of the executable in a folder of its own: without rds.ini or the marker file its files go to the
// user's configuration folder, with either they stay beside it.
TEST_F(Executable, OnlyAPortableCopyWritesBesideItself)
{
    const struct
    {
        const char *file; // made beside the copy first
        bool beside;
    } cases[] = {{nullptr, false}, {PortableMarker, true}, {"rds.ini", true}};
    int round = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file ? c.file : "nothing");
        const QString folder = root() + QStringLiteral("/copy%1").arg(++round);
        const QString xdg = config() + QStringLiteral("/quiven/rds.ini");
        QFile::remove(xdg);
        ASSERT_TRUE(QDir().mkpath(folder));
        // A portable copy is the launcher and the programs it starts, side by side.
        const QString built = QFileInfo(executable()).absolutePath();
        for (const char *name : {"quiven", "quiven-window", "quiven-ctl"})
            ASSERT_TRUE(QFile::copy(built + QLatin1Char('/') + QLatin1String(name),
                                    folder + QLatin1Char('/') + QLatin1String(name)));
        if (c.file) writeBytes(folder + QLatin1Char('/') + QString::fromLatin1(c.file), "");
        Launch copy;
        copy.program = folder + QStringLiteral("/quiven");
        copy.unset = {QStringLiteral("QUIVEN_HOME")};
        const auto running = launch({}, QProcessEnvironment(), copy);
        ASSERT_TRUE(waitUntilRunning(*running));
        terminate(*running);
        EXPECT_EQ(waitForExit(*running), 0);
        const QByteArray beside = readBytes(folder + QStringLiteral("/rds.ini"));
        EXPECT_EQ(beside.contains("[Select device]"), c.beside) << beside.constData();
        EXPECT_EQ(readBytes(xdg).contains("[Select device]"), !c.beside);
        // The scheduler's day files go where rds.ini goes; a day never used writes none.
        EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/DPS monday.dat")));
    }
}

// --help and --version answer on the standard output and end, with no window and no file written.
TEST_F(Executable, HelpAndVersionAnswerWithoutTouchingTheProgramFolder)
{
    for (const char *option : {"--help", "--version"}) {
        SCOPED_TRACE(option);
        Launch quiet;
        quiet.unset = {QStringLiteral("QUIVEN_HOME")};
        const auto running = launch({QString::fromLatin1(option)}, QProcessEnvironment(), quiet);
        EXPECT_EQ(waitForExit(*running), 0);
        EXPECT_TRUE(
            running->readAllStandardOutput().startsWith(option[2] == 'h' ? "Usage: quiven" : "quiven "));
        EXPECT_FALSE(QFileInfo::exists(config() + QStringLiteral("/quiven/rds.ini")));
    }
}

// Without a private runtime folder (its fallback under the temporary folder taken by another user) the
// single-instance slot cannot be made: the program says so in its log and runs, rather than taking itself
// for a second start and ending unseen.
TEST_F(Executable, WithoutARuntimeFolderItStartsWithoutTheSlotAndSaysSo)
{
    const QString tmp = root() + QStringLiteral("/tmp");
    ASSERT_TRUE(QDir().mkpath(tmp));
    const passwd *user = ::getpwuid(::geteuid());
    ASSERT_NE(user, nullptr);
    const QString fallback = tmp + QStringLiteral("/runtime-") + QString::fromLocal8Bit(user->pw_name);
    // Root can hand the folder to another user; anyone else makes it unusable with a file.
    if (::geteuid() == 0) {
        ASSERT_TRUE(QDir().mkpath(fallback));
        ASSERT_EQ(::chown(QFile::encodeName(fallback).constData(), 65534, 65534), 0);
    } else {
        writeBytes(fallback, "");
    }
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("TMPDIR"), tmp);
    Launch how;
    how.unset = {QStringLiteral("XDG_RUNTIME_DIR")};
    how.keepLog = true;
    const auto running = launch({}, environment, how);
    QByteArray log;
    const bool said = QTest::qWaitFor(
        [&] {
            log += running->readAllStandardError();
            return log.contains("cannot be made") || running->state() != QProcess::Running;
        },
        WaitMs);
    EXPECT_TRUE(said && log.contains("single-instance slot \"")) << log.constData();
    ASSERT_EQ(running->state(), QProcess::Running) << "it did not end as a second start";
    terminate(*running);
    EXPECT_EQ(waitForExit(*running), 0);
    EXPECT_TRUE(settings().contains("[Select device]")) << "it ran its shutdown saves";
}

// The help button hands help.pdf to the desktop's opener (xdg-open) and learns from its exit status
// whether it opened. A success says nothing; a failure (no opener, or one that ends with a failure: a
// viewer or browser that would not start) is logged and told, with the file's path, in a box titled "Help"
// that does not block the window.
TEST_F(Executable, HelpThatCannotOpenSaysWhereTheFileIs)
{
    XvfbDisplay display;
    if (display.name().isEmpty()) GTEST_SKIP() << "needs Xvfb and xdotool";
    const QString help = homeFile(QStringLiteral("help.pdf"));
    ScratchOpener opener(0, ScratchOpener::Elsewhere);
    QByteArray window;
    const auto running = launchWithHelp(display, opener.folder(), window);
    ASSERT_FALSE(window.isEmpty());
    QByteArray log;
    const auto clickHelp = [&](qsizetype opened) {
        EXPECT_TRUE(display.click(window, 479, 16)); // the title bar's help button
        EXPECT_TRUE(QTest::qWaitFor([&] { return opener.paths().size() == opened; }, WaitMs));
    };
    const auto boxes = [&] {
        const QByteArray found = display.xdotool({"search", "--onlyvisible", "--name", "^Help$"});
        return found.isEmpty() ? qsizetype(0) : found.split('\n').size();
    };
    const auto waitForBoxes = [&](qsizetype count) {
        return QTest::qWaitFor(
            [&] {
                log += running->readAllStandardError();
                return boxes() == count && log.count("could not open") == count;
            },
            WaitMs);
    };

    clickHelp(1);
    EXPECT_EQ(opener.paths().first(), help);
    opener.setExitStatus(3);
    clickHelp(2);
    EXPECT_TRUE(waitForBoxes(1)) << "one box, for the failure only\n" << log.constData();
    EXPECT_TRUE(log.contains("xdg-open ended with exit status 3") && log.contains(QFile::encodeName(help)))
        << log.constData();
    // The box waits for nobody: the window goes on taking clicks, and the next failure has its own box.
    clickHelp(3);
    EXPECT_TRUE(waitForBoxes(2)) << log.constData();
    terminate(*running);
    EXPECT_EQ(waitForExit(*running), 0) << "the open boxes do not hold the program";
}

// With no opener at all, the box says so (and where the file is).
TEST_F(Executable, HelpWithoutAViewerSaysSo)
{
    XvfbDisplay display;
    if (display.name().isEmpty()) GTEST_SKIP() << "needs Xvfb and xdotool";
    QByteArray window;
    const auto running = launchWithHelp(display, root(), window);
    ASSERT_FALSE(window.isEmpty());
    ASSERT_TRUE(display.click(window, 479, 16)); // the title bar's help button
    const QByteArray box = display.xdotool({"search", "--sync", "--onlyvisible", "--name", "^Help$"});
    EXPECT_FALSE(box.isEmpty()) << "a box says so";
    QByteArray log;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            log += running->readAllStandardError();
            return log.contains(QFile::encodeName(homeFile(QStringLiteral("help.pdf")))) &&
                   log.contains("no xdg-open on the PATH");
        },
        WaitMs))
        << log.constData();
    if (!box.isEmpty()) {
        ASSERT_FALSE(display.xdotool({"windowfocus", "--sync", box.split('\n').first()}).isNull());
        ASSERT_FALSE(display.xdotool({"key", "Return"}).isNull());
    }
    terminate(*running);
    EXPECT_EQ(waitForExit(*running), 0);
}
