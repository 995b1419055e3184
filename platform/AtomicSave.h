// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing a file so that it is either the old file or the whole new one, never anything between: the
// new content goes to a temporary file beside it ("<name>.XXXXXX"), which is written, synced to the disk and
// only then renamed over the file. Every step is checked: a write, sync or rename that fails (a full disk,
// a read-only folder) removes the temporary file and leaves the old file untouched.
#pragma once

#include <QByteArray>
#include <QString>

// Replaces `path` (the file a link points to, when `path` is a link) with `bytes`; a new file gets the
// usual permissions, an existing one keeps its own. On failure `error` (when given) names the step and the
// system's reason.
bool SaveAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// SaveAtomically for a file saved again and again (settings, day files): a failure is written to the log
// once, when the file's saves start failing, and a save that works again after failures says so.
// `failing` is the file's state between calls.
bool SaveAndReport(const QString &path, const QByteArray &bytes, bool &failing);

// Removes the temporary files of saves that were cut short (the program killed between writing and
// renaming) from `folder`: those of rds.ini and of the schedule day files that no live save holds.
void RemoveStaleSaves(const QString &folder);
