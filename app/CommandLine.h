// SPDX-License-Identifier: GPL-3.0-or-later
// The command line that drives the running program through its command socket (quiven --status, --send,
// --ta ...): the options, the request they make, and the exit codes. quiven hands these options over to
// quiven-ctl, a small program of its own that needs Qt Core only and never opens a window.
#pragma once

#include <cstring>

namespace CommandLine {

enum Exit : int { Done = 0, NotRunning = 1, BadUsage = 2, Refused = 3, Queued = 4 };

inline constexpr const char *Options[] = {"--status", "--send", "--ta",          "--tp",
                                          "--dps",    "--drt",  "--now-playing", "--page"};

// Whether `argument` is one of the options quiven-ctl answers.
inline bool IsControlOption(const char *argument)
{
    for (const char *option : Options)
        if (!std::strcmp(argument, option)) return true;
    return false;
}

inline constexpr const char *Usage =
    "Usage: quiven [Qt options]\n"
    "       quiven --help | --version\n"
    "       quiven --status [--json]\n"
    "       quiven --send FIELD VALUE      (FIELD: pi ps rt pty di tp ta ct ms)\n"
    "       quiven --ta on|off | --tp on|off | --dps on|off | --drt on|off\n"
    "       quiven --now-playing TITLE\n"
    "       quiven --page connection|rds|dynamic|settings|information\n"
    "Controls a Quiven RDS encoder over a serial port. The options after --status drive the program that\n"
    "is running, through its command socket, and never open a window; they exit with 0 when done, 1 when\n"
    "the program is not running, 2 on bad usage, 3 when the program refused (its reason is printed) and 4\n"
    "when the link to the encoder is not up: the value is kept and goes out once it is.\n"
    "The user guide is help.pdf (/usr/share/doc/quiven/help.pdf when installed); the manual page is\n"
    "quiven(1); the protocol is in docs/command-protocol.md.\n";

// Runs quiven-ctl's command line; the process's exit code.
int Run(int argc, char **argv);

} // namespace CommandLine
