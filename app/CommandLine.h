// SPDX-License-Identifier: GPL-3.0-or-later
// The command line that drives the running program through its command socket (quiven --status, --send,
// --ta ...): the options, the request they make, and the exit codes. quiven hands these options over to
// quiven-ctl, a small program of its own that needs Qt Core only and never opens a window.
#pragma once

#include <cstring>

namespace CommandLine {

enum Exit : int { Done = 0, NotRunning = 1, BadUsage = 2, Refused = 3, Queued = 4 };

inline constexpr const char *Options[] = {"--status", "--send",        "--ta",   "--tp",    "--dps",
                                          "--drt",    "--now-playing", "--page", "--notify"};

// Whether `argument` is one of the options quiven-ctl answers.
inline bool IsControlOption(const char *argument)
{
    for (const char *option : Options)
        if (!std::strcmp(argument, option)) return true;
    return false;
}

// The options every Qt program understands (written with one dash; Qt takes them with two as well), and
// whether the next argument is their value.
struct QtOption
{
    const char *name;
    bool takesValue;
};
inline constexpr QtOption QtOptions[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"geometry", true},
    {"qwindowicon", true},
    {"icon", true},
    {"qwindowtitle", true},
    {"title", true},
    {"reverse", false},
    {"session", true},
    {"display", true},
    {"name", true},
    {"style", true},
    {"stylesheet", true},
    {"widgetcount", false},
    {"nograb", false},
    {"dograb", false},
    {"visual", true},
    {"ncols", true},
    {"cmap", false},
    {"im", true},
    {"inputstyle", true},
    {"sync", false},
    {"qmljsdebugger", true},
    {"testability", false},
};

// The Qt option `argument` names ("-platform", "--platform", "-style=fusion"), or null.
inline const QtOption *FindQtOption(const char *argument)
{
    if (argument[0] != '-') return nullptr;
    const char *name = argument + (argument[1] == '-' ? 2 : 1);
    const size_t length = std::strcspn(name, "=");
    for (const QtOption &option : QtOptions)
        if (std::strlen(option.name) == length && !std::strncmp(name, option.name, length)) return &option;
    return nullptr;
}

// The first argument of the window program's command line that is an option of two dashes nobody
// understands (a mistyped "--now_playing", "--json" without "--status"), or null when there is none.
inline const char *UnknownWindowOption(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const QtOption *qt = FindQtOption(argv[i]);
        if (qt) {
            if (qt->takesValue && !std::strchr(argv[i], '=')) ++i;
            continue;
        }
        if (!std::strncmp(argv[i], "--", 2) && std::strcmp(argv[i], "--help") &&
            std::strcmp(argv[i], "--version"))
            return argv[i];
    }
    return nullptr;
}

inline constexpr const char *Usage =
    "Usage: quiven [Qt options]\n"
    "       quiven --help | --version\n"
    "       quiven --status [--json]\n"
    "       quiven --send FIELD VALUE      (FIELD: pi ps rt pty di tp ta ct ms)\n"
    "       quiven --ta on|off | --tp on|off | --dps on|off | --drt on|off\n"
    "       quiven --now-playing TITLE\n"
    "       quiven --page connection|rds|dynamic|settings|information\n"
    "       quiven --notify OPTION ...     (also tells the desktop when it fails)\n"
    "Controls a Quiven RDS encoder over a serial port. The options after --status drive the program that\n"
    "is running, through its command socket, and never open a window; they exit with 0 when done, 1 when\n"
    "the program is not running, 2 on bad usage, 3 when the program refused (its reason is printed) and 4\n"
    "when the link to the encoder is not up: the value is kept and goes out once it is.\n"
    "Any other option of two dashes is bad usage (exit code 2).\n"
    "The user guide is help.pdf (/usr/share/doc/quiven/help.pdf when installed); the manual page is\n"
    "quiven(1); the protocol is in docs/command-protocol.md.\n";

// Runs quiven-ctl's command line; the process's exit code.
int Run(int argc, char **argv);

} // namespace CommandLine
