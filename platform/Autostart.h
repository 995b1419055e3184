// SPDX-License-Identifier: GPL-3.0-or-later
// Starting with the desktop session: one Desktop Entry file per entry in $XDG_CONFIG_HOME/autostart.
#pragma once

#include <QString>

// The folder of the entries ($XDG_CONFIG_HOME/autostart, ~/.config/autostart by default).
QString AutostartFolder();
// Creates or replaces `<name>.desktop`, whose Exec line starts `executable` (quoted, so the path is
// always one argument). A name that is not a plain file name (empty, ".", "..", or with a slash) fails.
bool WriteAutostartEntry(const QString &name, const QString &executable);
// Removes `<name>.desktop`; true when it is gone afterwards (also when it never existed).
bool RemoveAutostartEntry(const QString &name);
// The Exec value that starts `executable` with no arguments, escaped by the Desktop Entry rules.
QString DesktopExecValue(const QString &executable);
