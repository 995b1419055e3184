// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop clipboard. Needs the application object of a graphical program.
#pragma once

#include <QByteArray>

// Places Windows-1251 `text` on the clipboard as Unicode text; does nothing without a graphical
// application object.
void PutClipboardText(const QByteArray &text);
