// SPDX-License-Identifier: GPL-3.0-or-later
// quiven, the command users and the desktop entry start: an option that drives the running program
// (--status, --ta ...) goes to quiven-ctl, anything else to the window program, quiven-window. The
// launcher links nothing but the C library, so a command does not first pay for loading the window's
// libraries, and the window start pays one exec. Both programs are beside it in a build folder, in
// <bin>/../libexec/quiven when installed.
#include "app/CommandLine.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <unistd.h>

int main(int argc, char **argv)
{
    char self[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        std::fprintf(stderr, "quiven: cannot tell where this program is: %s\n", std::strerror(errno));
        return CommandLine::NotRunning;
    }
    self[length] = '\0';
    const bool control = argc > 1 && CommandLine::IsControlOption(argv[1]);
    // The window program stands where the launcher does: its program folder, help and quiven-remote are
    // found from here, and an autostart entry starts the launcher (platform/ProgramFolder.h).
    if (!control) ::setenv("QUIVEN_LAUNCHER", self, 1);
    const int folder = int(std::strrchr(self, '/') - self + 1);
    const char *program = control ? "quiven-ctl" : "quiven-window";
    char place[PATH_MAX + 64];
    for (const char *within : {"", "../libexec/quiven/"}) {
        std::snprintf(place, sizeof place, "%.*s%s%s", folder, self, within, program);
        ::execv(place, argv);
    }
    std::fprintf(stderr, "quiven: cannot run %s from %.*s: %s\n", program, folder, self,
                 std::strerror(errno));
    return CommandLine::NotRunning;
}
