// SPDX-License-Identifier: GPL-3.0-or-later
// The one message-box function of the program. The window layer installs the real dialog at start;
// tests install a recorder so that no test ever waits on a modal box.
#pragma once

#include <QByteArray>

// Texts are in the program's single-byte code page.
using TMessageBoxFunction = void (*)(const QByteArray &text, const QByteArray &caption);

// Returns the function that was installed before.
TMessageBoxFunction SetMessageBoxFunction(TMessageBoxFunction function);
void ShowMessageBox(const QByteArray &text, const QByteArray &caption);
