// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"
#include "platform/MessageBoxDialog.h"
#include "platform/ProgramFolder.h"
#include "platform/StallWatch.h"
#include "runtime/ProgramEntry.h"
#include "schemes/main/MainWindow.h"

#include <QApplication>
#include <QTimer>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {
// The options that drive the running program go to quiven-ctl before the window libraries do anything:
// it needs Qt Core only and never opens a window. It is beside this executable in a build folder, in
// <bin>/../libexec/quiven when installed. Returns only on failure.
int handOverControlOption(char **argv)
{
    char self[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    std::string folder = length > 0 ? std::string(self, size_t(length)) : std::string();
    folder.resize(folder.rfind('/') + 1);
    for (const char *place : {"quiven-ctl", "../libexec/quiven/quiven-ctl"})
        ::execv((folder + place).c_str(), argv);
    std::fprintf(stderr, "quiven: cannot run quiven-ctl from %s: %s\n", folder.c_str(), std::strerror(errno));
    return CommandLine::NotRunning;
}

// --help and --version answer on the standard output before any window or settings file is touched, so
// they work without a display and leave no trace in the program folder. Returns -1 to go on.
int answerInformationOption(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            std::fputs(CommandLine::Usage, stdout);
            return 0;
        }
        if (!std::strcmp(argv[i], "--version")) {
            std::printf("quiven %s\n", QUIVEN_VERSION);
            return 0;
        }
    }
    return -1;
}

TClassMultiBase *buildMainWindow()
{
    return new MainWindow();
}
} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && CommandLine::IsControlOption(argv[1])) return handOverControlOption(argv);
    if (const int answered = answerInformationOption(argc, argv); answered >= 0) return answered;
    // Warnings join the program's log lines (runtime/StderrLog) in their form: date and time first.
    qSetMessagePattern(QStringLiteral("%{time yyyy-MM-dd hh:mm:ss} %{message}"));
    QApplication app(argc, argv);
    InstallMessageBoxDialog();
    // The schedule day files are opened relative to the current folder: they live beside rds.ini.
    EnterProgramFolder();
    // Off unless QUIVEN_STALL_LOG is set; it watches from the first turn of the event loop.
    StallWatch stallWatch;
    QTimer::singleShot(0, &stallWatch, &StallWatch::startFromEnvironment);
    return ProgramEntry(app.arguments(), buildMainWindow);
}
