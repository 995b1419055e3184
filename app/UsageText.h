// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's usage text, written when the program is compiled: the options that drive the running
// program come from the field table (shared/CommandFields.h), the rest is fixed. The launcher prints it
// with the C library alone.
#pragma once

#include "shared/CommandFields.h"

#include <cstddef>

namespace CommandLine {
namespace UsageWriting {

// Counts the text's characters, and writes them when it has somewhere to.
struct Writer
{
    char *out = nullptr;
    size_t size = 0;

    constexpr Writer &operator<<(const char *text)
    {
        for (; *text; ++text, ++size)
            if (out) out[size] = *text;
        return *this;
    }
};

// What a field's own option takes.
constexpr void WriteArgument(Writer &w, const CommandProtocol::FieldRow &row)
{
    if (row.kind == CommandProtocol::Kind::Flag) {
        w << "on|off";
    } else if (row.kind == CommandProtocol::Kind::Page) {
        for (size_t i = 0; i < std::size(CommandProtocol::PageNames); ++i)
            w << (i ? "|" : "") << CommandProtocol::PageNames[i];
    } else {
        w << "TITLE";
    }
}

// The fields' own options in their order, one line each; switches (on|off) in a row share one.
constexpr void WriteOptions(Writer &w)
{
    bool switches = false;
    CommandProtocol::InPlaceOrder(&CommandProtocol::FieldRow::option,
                                  [&](const CommandProtocol::FieldRow &row) {
                                      const bool isSwitch = row.kind == CommandProtocol::Kind::Flag;
                                      if (switches && isSwitch)
                                          w << " | ";
                                      else
                                          w << (switches ? "\n" : "") << "       quiven ";
                                      w << "--" << row.name << " ";
                                      WriteArgument(w, row);
                                      if (!isSwitch) w << "\n";
                                      switches = isSwitch;
                                  });
    if (switches) w << "\n";
}

// What follows the options.
inline constexpr const char *Rest =
    "       quiven --notify OPTION ...     (also tells the desktop when it fails)\n"
    "       quiven --profile NAME ...      (the profile NAME's program: its own settings and sockets)\n"
    "       quiven --profiles              (the profiles: running or not, link and port)\n"
    "Controls a Quiven RDS encoder over a serial port. The options after --status drive the program that\n"
    "is running, through its command socket, and never open a window; they exit with 0 when done, 1 when\n"
    "the program is not running, 2 on bad usage, 3 when the program refused (its reason is printed) and 4\n"
    "when the link to the encoder is not up: the value is kept and goes out once it is.\n"
    "Any other option of two dashes is bad usage (exit code 2).\n"
    "The user guide is help.pdf (/usr/share/doc/quiven/help.pdf when installed); the manual page is\n"
    "quiven(1); the protocol is in docs/command-protocol.md.\n";

constexpr void Write(Writer &w)
{
    w << "Usage: quiven [Qt options]\n"
         "       quiven --help | --version\n"
         "       quiven --status [--json]\n"
         "       quiven --send FIELD VALUE      (FIELD:";
    for (const CommandProtocol::FieldRow &row : CommandProtocol::Fields)
        if (row.command == CommandProtocol::Command::Send) w << " " << row.name;
    w << ")\n";
    WriteOptions(w);
    w << Rest;
}

constexpr size_t Length()
{
    Writer w;
    Write(w);
    return w.size;
}

struct Text
{
    char text[Length() + 1] = {};
};

constexpr Text Make()
{
    Text usage;
    Writer w{usage.text};
    Write(w);
    return usage;
}

} // namespace UsageWriting

inline constexpr UsageWriting::Text UsageText = UsageWriting::Make();

} // namespace CommandLine
