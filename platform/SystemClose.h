// SPDX-License-Identifier: GPL-3.0-or-later
// The system close command: SIGTERM, SIGINT and SIGHUP end the program in good order.
#pragma once

#include <functional>

// From now on SIGTERM, SIGINT and SIGHUP are handled: the signal handler only writes a byte to a socket
// pair; the user-interface thread reads it, runs `onClose` (once, however many signals come) and then
// makes the application leave its event loop with exit code 0. Needs an application object. Installing
// again replaces the earlier installation. False when the signals cannot be handled.
bool InstallSystemClose(std::function<void()> onClose);
// Gives the three signals back the handling they had before, and forgets the callback.
void RemoveSystemClose();
