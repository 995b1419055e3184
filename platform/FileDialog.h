// SPDX-License-Identifier: GPL-3.0-or-later
// The file-open dialog of the program, behind one function that tests can replace so that no test ever
// waits on a modal dialog.
#pragma once

#include <QString>

// Returns the chosen file's path, or an empty text when the user cancelled. `filter` is in Qt's form
// ("txt (*.txt*)").
using TOpenFileFunction = QString (*)(const QString &title, const QString &filter, const QString &folder);

// Returns the function that was installed before. The real dialog is installed at first.
TOpenFileFunction SetOpenFileFunction(TOpenFileFunction function);
QString AskOpenFileName(const QString &title, const QString &filter, const QString &folder);

// Where a dialog for the current path `path` starts: the folder that holds it when that folder exists,
// otherwise the user's home folder.
QString StartFolderFor(const QString &path);
