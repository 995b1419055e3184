// SPDX-License-Identifier: GPL-3.0-or-later
// The real executable, started with this test's program folder, port folder and message slot (the
// environment the main window fixture sets up), headless unless told otherwise.
#pragma once

#include "shared/LocalSlot.h"
#include "support/MainWindowFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <csignal>

class ExecutableFixture : public MainWindowFixture
{
  protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ASSERT_FALSE(executable().isEmpty()) << "QUIVEN_EXE names the program";
    }

    static QString executable() { return qEnvironmentVariable("QUIVEN_EXE"); }

    // How launch() starts a program other than the plain executable.
    struct Launch
    {
        // Another copy of the executable (empty: QUIVEN_EXE).
        QString program;
        // Variables of this test's environment the program does not get.
        QStringList unset;
        // Keeps the program's log (its standard error) for readAllStandardError() instead of passing
        // it on.
        bool keepLog = false;
    };

    std::unique_ptr<QProcess> launch(const QStringList &arguments = {},
                                     const QProcessEnvironment &extra = QProcessEnvironment())
    {
        return launch(arguments, extra, Launch{});
    }
    std::unique_ptr<QProcess> launch(const QStringList &arguments, const QProcessEnvironment &extra,
                                     const Launch &how)
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(extra);
        for (const QString &name : how.unset)
            environment.remove(name);
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(how.keepLog ? QProcess::SeparateChannels
                                                   : QProcess::ForwardedErrorChannel);
        const QString path = how.program.isEmpty() ? executable() : how.program;
        process->start(path, arguments);
        EXPECT_TRUE(process->waitForStarted(WaitMs)) << path.toStdString();
        return process;
    }
    // Up and running: the single-instance check (the last step of its start-up that can end it) has
    // opened the message slot.
    static bool waitUntilRunning(QProcess &process)
    {
        return QTest::qWaitFor(
                   [&] {
                       return process.state() != QProcess::Running ||
                              QFileInfo::exists(LocalSlotPath("Quiven"));
                   },
                   WaitMs) &&
               process.state() == QProcess::Running;
    }
    // Waits for the end of the process (serving this process's own events meanwhile); its exit code, or
    // -1 when it did not end normally.
    static int waitForExit(QProcess &process)
    {
        if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, WaitMs)) return -1;
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    // Reads the error log of a program launched with keepLog into `log` until it holds `text` or the wait
    // ran out.
    static bool loggedSoon(QProcess &process, QByteArray &log, const QByteArray &text)
    {
        return gathersSoon([&] { return process.readAllStandardError(); }, log, text);
    }
    // Whether the process has the pseudo-terminal's slave open.
    bool holdsPort(const QProcess &process) const { return holds(process, pty); }
    static bool holds(const QProcess &process, const Pty &device)
    {
        const QString fds = QStringLiteral("/proc/%1/fd").arg(process.processId());
        for (const QFileInfo &fd : QDir(fds).entryInfoList(QDir::System | QDir::NoDotAndDotDot))
            if (fd.symLinkTarget() == device.slavePath()) return true;
        return false;
    }
    static void terminate(QProcess &process) { ::kill(pid_t(process.processId()), SIGTERM); }
    // Ends the program a test kept (SIGTERM while it runs); it must have ended with exit code 0.
    static void endKept(const std::unique_ptr<QProcess> &process)
    {
        if (!process) return;
        if (process->state() == QProcess::Running) terminate(*process);
        EXPECT_EQ(waitForExit(*process), 0);
    }
};
