// SPDX-License-Identifier: GPL-3.0-or-later
// The real message boxes of the program, owned by the main window: the message box, a modal dialog, and
// the notice, a box that does not block (each notice its own box, gone when closed).
#pragma once

class QWidget;

// Installs the dialogs as the program's message-box, notice and question functions.
void InstallMessageBoxDialog();
// The window that owns the boxes (the main window once it exists).
void SetMessageBoxOwner(QWidget *owner);
