// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program's named local message slots live: one socket per slot name and user, in a folder
// that only this user can reach.
#pragma once

#include <QByteArray>
#include <QString>

// The full path of the socket of `slotName` for this user: "<runtime folder>/<name>-<user id>". The
// environment variable QUIVEN_SLOT_NAME, when set, takes the place of every slot name (tests use it to
// stay away from the slot of a program that is running). Empty when there is no private runtime folder.
QString LocalSlotPath(const QByteArray &slotName);
// The lock file beside the socket: whoever holds its lock owns the slot.
QString LocalSlotLockPath(const QString &slotPath);
