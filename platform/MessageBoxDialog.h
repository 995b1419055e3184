// SPDX-License-Identifier: GPL-3.0-or-later
// The real message box of the program: a modal dialog owned by the main window.
#pragma once

class QWidget;

// Installs the dialog as the program's message-box and question function.
void InstallMessageBoxDialog();
// The window that owns the boxes (the main window once it exists).
void SetMessageBoxOwner(QWidget *owner);
