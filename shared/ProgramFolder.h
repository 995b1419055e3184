// SPDX-License-Identifier: GPL-3.0-or-later
// The program folder (where rds.ini and the schedule day files live), the executable's folder and the
// folder for temporary files. Paths are absolute and have no trailing slash. A profile
// (shared/Profile.h) has its settings in a folder of its own inside the default profile's:
// profiles/NAME.
#pragma once

#include <QString>
#include <QStringList>

// The settings folder of the current profile, which every file the program keeps is named from: the
// default profile's folder (DefaultProgramFolder) without a profile, its profiles/NAME with one. The
// folder is created when it does not exist yet.
QString ProgramFolder();
// The default profile's folder: QUIVEN_HOME when set; otherwise the executable's folder when it is a
// portable copy's folder (see IsPortableFolder); otherwise $XDG_CONFIG_HOME/quiven (~/.config/quiven by
// default). Not created here.
QString DefaultProgramFolder();
// The folder of the named profiles' folders: profiles inside the default profile's folder.
QString ProfilesFolder();
// The settings folder of `profile` ("": the default profile's); not created here.
QString ProfileFolder(const QString &profile);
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
