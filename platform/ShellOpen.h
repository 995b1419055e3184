// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a document with the desktop's application for it. Nothing passes through a command
// interpreter.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// Why opening failed, for a person and the log; empty when it worked.
using TShellOpenDone = std::function<void(const QString &failure)>;

// Hands the existing file `path` to the desktop's opener, `xdg-open` on the PATH, and returns at once: the
// window never waits for it. `done` is called once from the event loop when the opener has ended: with an
// empty text for exit status 0 (some desktops' opener ends only when the viewer closes), otherwise with why
// it failed ("xdg-open ended with exit status 4", "... crashed", "... could not be started: ...", or no
// `xdg-open` on the PATH, which is answered at once). An opener still running when the program ends is
// ended with it, unreported.
void ShellOpen(const QString &path, const TShellOpenDone &done);

// Where `file` (Windows-1251 bytes; blanks around it are ignored, as that system ignores them) would be
// opened from: the path of an existing file, or an empty text. A name without a folder is looked up in the
// document folders, in their order.
QString ShellOpenPath(const QByteArray &file);

// Where a bare document name is looked for, in this order: the program folder, the executable's
// folder (a portable or build-tree run), and the installed documents folder <bin>/../share/doc/quiven.
QStringList DocumentFolders();
