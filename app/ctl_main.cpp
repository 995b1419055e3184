// SPDX-License-Identifier: GPL-3.0-or-later
// quiven-ctl: the command line of the running program (quiven --status, --send, --ta ...). It needs Qt
// Core only, so that a command costs little more than any small program writing a line to a socket.
#include "app/CommandLine.h"

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    if (argc > 1 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
        std::fputs(CommandLine::Usage, stdout);
        return CommandLine::Done;
    }
    return CommandLine::Run(argc, argv);
}
