// SPDX-License-Identifier: GPL-3.0-or-later
// The program's error log: one line on the standard error stream, headed by the local date and time.
// An unattended station shows no message box for a fault; the log tells what happened and when.
#pragma once

#include <QByteArray>

// `text` is one line in the program's code page; line breaks in it are written as " / ".
void LogLine(const QByteArray &text);
