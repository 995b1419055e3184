// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program's named local message slots live: one socket per slot name and user, in a folder
// that only this user can reach.
#pragma once

#include <QByteArray>
#include <QString>

// The user's runtime folder: $XDG_RUNTIME_DIR when it is set; otherwise (cron, a system service, SSH,
// sudo -u) /run/user/<user id> when that folder is there, belongs to this user and has mode 0700, so that
// such a client finds the program of the user's desktop session; otherwise a folder of mode 0700 that Qt
// makes under the temporary folder. Empty when there is no private folder. The environment variable
// QUIVEN_USER_RUNTIME_ROOT takes the place of /run/user (tests).
QString UserRuntimeFolder();
// Why UserRuntimeFolder() did not take /run/user/<user id> ("" when it did, or when XDG_RUNTIME_DIR is
// set): for the message of a client that found nobody.
QString UserRuntimeFolderProblem();

// The full path of the socket of `slotName` for this user: "<runtime folder>/<name>-<user id>". The
// environment variable QUIVEN_SLOT_NAME, when set, takes the place of every slot name ("-<user id>" is
// still added; tests use it to stay away from the slot of a program that is running). A profile other
// than the default one qualifies the name (shared/Profile.h: "Quiven-profile-NAME-<user id>"), so that
// each profile has slots of its own. Empty when there is no private runtime folder.
QString LocalSlotPath(const QByteArray &slotName);
// The same for `profile` ("": the default one) instead of the current one.
QString LocalSlotPathFor(const QByteArray &slotName, const QString &profile);
// The lock file beside the socket: whoever holds its lock owns the slot.
QString LocalSlotLockPath(const QString &slotPath);
