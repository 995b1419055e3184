// SPDX-License-Identifier: GPL-3.0-or-later
// The command line that drives the running program through its command socket (quiven --status, --send,
// --ta ...): the options, the request they make, and the exit codes. quiven hands these options over to
// quiven-ctl, a small program of its own that needs Qt Core only and never opens a window.
#pragma once

#include "app/UsageText.h"
#include "shared/CommandFields.h"
#include "shared/ProfileName.h"

#include <cstdio>
#include <cstring>

namespace CommandLine {

enum Exit : int { Done = 0, NotRunning = 1, BadUsage = 2, Refused = 3, Queued = 4 };

// Whether `argument` is one of the options quiven-ctl answers: --status, --send, --notify, --profiles and
// a field's own option ("--" and its name, CommandProtocol::FieldRow::option).
inline bool IsControlOption(const char *argument)
{
    for (const char *option : {"--status", "--send", "--notify", "--profiles"})
        if (!std::strcmp(argument, option)) return true;
    if (std::strncmp(argument, "--", 2)) return false;
    for (const CommandProtocol::FieldRow &row : CommandProtocol::Fields)
        if (row.option > 0 && !std::strcmp(argument + 2, row.name)) return true;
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

// The usage text: --help prints it, bad usage ends with it.
inline constexpr const char *Usage = UsageText.text;

// Checks the command line's "--profile NAME" (every program that takes it does, the launcher first): when
// it cannot be used, prints why (a byte that would act on the terminal as "\xNN") and the usage text, and
// returns BadUsage; -1 when it can, or when there is none.
inline int CheckProfileOption(const ProfileName::Option &option)
{
    if (ProfileName::IsUsable(option)) return -1;
    if (option.repeated) {
        std::fputs("quiven: --profile is given more than once\n", stderr);
    } else if (!option.name) {
        std::fputs("quiven: --profile needs a name\n", stderr);
    } else {
        std::fputs("quiven: bad profile name \"", stderr);
        for (const char *c = option.name; *c; ++c)
            if (*c >= 0x20 && *c < 0x7F)
                std::fputc(*c, stderr);
            else
                std::fprintf(stderr, "\\x%02X", unsigned(static_cast<unsigned char>(*c)));
        std::fprintf(stderr, "\" (%s)\n", ProfileName::Rule);
    }
    std::fputc('\n', stderr);
    std::fputs(Usage, stderr);
    return BadUsage;
}

// Runs quiven-ctl's command line; the process's exit code.
int Run(int argc, char **argv);

} // namespace CommandLine
