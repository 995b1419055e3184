// SPDX-License-Identifier: GPL-3.0-or-later
// The program folder (where rds.ini and the schedule day files live), the executable's folder and the
// folder for temporary files. Paths are absolute and have no trailing slash.
#pragma once

#include <QString>
#include <QStringList>

// QUIVEN_HOME when set; otherwise the executable's folder when it is a portable copy's folder (see
// IsPortableFolder); otherwise $XDG_CONFIG_HOME/quiven (~/.config/quiven by default). The folder is
// created when it does not exist yet.
QString ProgramFolder();
// Makes the program folder the current directory, so files named relative to it land beside rds.ini,
// after removing the temporary files that saves cut short by a kill left there. Returns false when the
// folder cannot be entered.
bool EnterProgramFolder();
// The folder that holds the running executable (or its launcher).
QString ExecutableFolder();
// The full path of the running executable; started through the quiven launcher, the launcher's (the
// program stands where its launcher does).
QString ExecutablePath();
QString TemporaryFolder();

// The empty file that makes a folder without rds.ini a portable copy's program folder.
inline constexpr const char *PortableMarker = "quiven.portable";
// Whether the executable's `folder` keeps the program's files: it already holds "rds.ini" or the marker
// file, it can be written, and it is no installed location: not at or below one of `installPrefixes`,
// and without an installed desktop entry (../share/applications/quiven.desktop) beside it.
bool IsPortableFolder(const QString &folder, const QStringList &installPrefixes);
// The prefixes an installed program lives under: /usr (the Debian package) and the configured install
// prefix.
QStringList InstallPrefixes();
