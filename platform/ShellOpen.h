// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a document with the desktop's application for it. Nothing passes through a command
// interpreter.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Opens `file` (Windows-1251 bytes; blanks around it are ignored, as that system ignores them). A name
// without a folder is looked up in the document folders, in their order. Returns false when
// there is nothing to open or the desktop refuses; the caller is silent about it. Parameters have no
// meaning for opening a document and are not passed on.
bool ShellOpen(const QByteArray &file);

// Where `file` would be opened from: the path of an existing file, or an empty text.
QString ShellOpenPath(const QByteArray &file);

// Where a bare document name is looked for, in this order: the program folder, the executable's
// folder (a portable or build-tree run), and the installed documents folder <bin>/../share/doc/quiven.
QStringList DocumentFolders();
