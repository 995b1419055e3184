// SPDX-License-Identifier: GPL-3.0-or-later
// quiven, the command users and the desktop entry start: an option that drives the running program
// (--status, --ta ...) goes to quiven-ctl, anything else to the window program, quiven-window. The
// launcher links nothing but the C library, so a command does not first pay for loading the window's
// libraries, and the window start pays one exec. Both programs are beside it in a build folder, in
// <bin>/../libexec/quiven when installed. --help and --version are answered here, and an option of two
// dashes that neither program knows (a mistyped "--now_playing") is refused with the usage text, so that
// neither starts or raises the window. "--profile NAME" goes along to either program (checked here
// first); what is left of the command line decides which.
#include "app/CommandLine.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <unistd.h>

namespace {
// --help, --version, or an unknown option: the exit code once answered; -1 to go on.
int answerHere(int argc, char **argv)
{
    if (argc > 1 && CommandLine::IsControlOption(argv[1])) return -1;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            std::fputs(CommandLine::Usage, stdout);
            return CommandLine::Done;
        }
        if (!std::strcmp(argv[i], "--version")) {
            std::printf("quiven %s\n", QUIVEN_VERSION);
            return CommandLine::Done;
        }
    }
    if (const char *unknown = CommandLine::UnknownWindowOption(argc, argv)) {
        std::fprintf(stderr, "quiven: unknown option: %s\n\n%s", unknown, CommandLine::Usage);
        return CommandLine::BadUsage;
    }
    return -1;
}
} // namespace

int main(int argc, char **argv)
{
    const ProfileName::Option profile = ProfileName::Find(argc, argv);
    if (const int refused = CommandLine::CheckProfileOption(profile); refused >= 0) return refused;
    // The command line without the profile option; argv itself goes on whole.
    char **rest = static_cast<char **>(std::malloc(sizeof(char *) * size_t(argc + 1)));
    if (!rest) return CommandLine::NotRunning;
    std::memcpy(rest, argv, sizeof(char *) * size_t(argc + 1));
    int restCount = argc;
    ProfileName::Remove(restCount, rest, profile);
    if (const int answered = answerHere(restCount, rest); answered >= 0) return answered;
    char self[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        std::fprintf(stderr, "quiven: cannot tell where this program is: %s\n", std::strerror(errno));
        return CommandLine::NotRunning;
    }
    self[length] = '\0';
    const bool control = restCount > 1 && CommandLine::IsControlOption(rest[1]);
    std::free(rest);
    // The window program stands where the launcher does: its program folder, help and quiven-remote are
    // found from here, and an autostart entry starts the launcher (shared/ProgramFolder.h).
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
