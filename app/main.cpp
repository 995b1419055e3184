// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"
#include "platform/MessageBoxDialog.h"
#include "platform/SessionPlatform.h"
#include "platform/StallWatch.h"
#include "runtime/ProgramEntry.h"
#include "schemes/main/MainWindow.h"
#include "shared/Profile.h"
#include "shared/ProgramFolder.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>

namespace {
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
    // "--profile NAME" chooses the settings folder, the slots and the autostart entry before anything
    // names them; Qt never sees it.
    const ProfileName::Option profile = ProfileName::Find(argc, argv);
    if (const int refused = CommandLine::CheckProfileOption(profile); refused >= 0) return refused;
    if (profile.at) SetCurrentProfile(QString::fromLatin1(profile.name));
    ProfileName::Remove(argc, argv, profile);
    if (const int answered = answerInformationOption(argc, argv); answered >= 0) return answered;
    // Warnings join the program's log lines (runtime/StderrLog) in their form: date and time first.
    qSetMessagePattern(QStringLiteral("%{time yyyy-MM-dd hh:mm:ss} %{message}"));
    // In a Wayland session with XWayland the program runs as an X11 client (platform/SessionPlatform.h).
    ChoosePreferredPlatform(argc, argv);
    QApplication app(argc, argv);
    InstallMessageBoxDialog();
    // The schedule day files are opened relative to the current folder: they live beside rds.ini.
    EnterProgramFolder();
    // Off unless QUIVEN_STALL_LOG is set; it watches from the first turn of the event loop.
    StallWatch stallWatch;
    QTimer::singleShot(0, &stallWatch, &StallWatch::startFromEnvironment);
    return ProgramEntry(app.arguments(), buildMainWindow);
}
