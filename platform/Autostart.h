// SPDX-License-Identifier: GPL-3.0-or-later
// Starting with the desktop session: one Desktop Entry file per entry in $XDG_CONFIG_HOME/autostart.
#pragma once

#include <QString>
#include <QStringList>

// The folder of the entries ($XDG_CONFIG_HOME/autostart, ~/.config/autostart by default).
QString AutostartFolder();
// Creates or replaces `<name>.desktop`, whose Exec line starts `executable` with `arguments` (each quoted,
// so that each stays one argument). A name that is not a plain file name (empty, ".", "..", or with a
// slash) fails.
bool WriteAutostartEntry(const QString &name, const QString &executable, const QStringList &arguments = {});
// Removes `<name>.desktop`; true when it is gone afterwards (also when it never existed).
bool RemoveAutostartEntry(const QString &name);
// The Exec value that starts `executable` with `arguments`, escaped by the Desktop Entry rules.
QString DesktopExecValue(const QString &executable, const QStringList &arguments = {});
