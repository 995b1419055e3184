// SPDX-License-Identifier: GPL-3.0-or-later
// The message-box functions of the program: the box that waits for its answer, and the notice that does
// not (the program goes on, and nobody need be there to close it). The window layer installs the real
// dialogs at start; tests install a recorder so that no test ever waits on a modal box. Without them the
// text goes to the standard error.
#pragma once

#include <QByteArray>

// Texts are in the program's single-byte code page.
using TMessageBoxFunction = void (*)(const QByteArray &text, const QByteArray &caption);

// Returns the function that was installed before.
TMessageBoxFunction SetMessageBoxFunction(TMessageBoxFunction function);
void ShowMessageBox(const QByteArray &text, const QByteArray &caption);

// A box that does not wait: it stays until closed while the program goes on.
TMessageBoxFunction SetNoticeFunction(TMessageBoxFunction function);
void ShowNotice(const QByteArray &text, const QByteArray &caption);
