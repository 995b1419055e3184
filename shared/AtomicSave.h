// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing a file so that it is either the old file or the whole new one, never anything between: the
// new content goes to a temporary file beside it (".<name>.quiven-save-XXXXXX": hidden, and named as no
// person names a file, so that the clean-up at start can never take a file of somebody else), which is
// written, synced to the disk and only then renamed over the file. Every step is checked: a write, sync or
// rename that fails (a full disk, a read-only folder) removes the temporary file and leaves the old file
// untouched.
//
// The files saved so are the program's own (rds.ini holds the remote control's API key and password hash):
// readable and writable by their owner alone (0600), also when the file replaced was open to others.
#pragma once

#include <QByteArray>
#include <QString>

// Replaces `path` (the file a link points to, when `path` is a link) with `bytes`, as a file of mode 0600.
// On failure `error` (when given) names the step and the system's reason.
bool SaveAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// SaveAtomically for a file saved again and again (settings, day files): a failure is written to the log
// once, when the file's saves start failing, and a save that works again after failures says so.
// `failing` is the file's state between calls.
bool SaveAndReport(const QString &path, const QByteArray &bytes, bool &failing);
// The report of SaveAndReport for a save that was refused before it was tried (`why` says why) or that
// worked (`why` empty); returns whether it worked.
bool ReportSave(const QString &path, const QString &why, bool &failing);

// Takes the rights of other users from the regular file at `path` (not a link) when it belongs to this user
// and is open to others; true when it did (the caller logs it).
bool KeepPrivate(const QString &path);

// Removes the temporary files of saves that were cut short (the program killed between writing and
// renaming) from `folder`: the files of this user named as SaveAtomically names them that no live save
// holds. Nothing else is touched (a backup such as "rds.ini.backup" or "rds.ini.2024v1" stays).
void RemoveStaleSaves(const QString &folder);
