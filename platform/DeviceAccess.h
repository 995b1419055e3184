// SPDX-License-Identifier: GPL-3.0-or-later
// Why the system refuses this process a device, as the device's owner, group and mode and the process's
// user and groups tell it, and what the operator can do about it.
#pragma once

#include <QByteArray>
#include <QString>

// What decides whether this process may open a device for reading and writing.
struct DeviceAccess
{
    // The device's group: its name, or its number where the system has no name for it.
    QByteArray group;
    // The device's permission bits (0660 for rw-rw----).
    unsigned mode = 0;
    // The process runs as root, whom the mode does not bind.
    bool root = false;
    // The process's user owns the device: the owner's bits are the ones that count.
    bool owner = false;
    // The group is one of the running process's groups.
    bool sessionInGroup = false;
    // The account database (/etc/group, or the user's login group) puts the user in the group. A group
    // joined after the login reaches a session only at its next login.
    bool accountInGroup = false;
};

// The device at `path` (followed through links) as this process meets it; false when it cannot be read.
bool ReadDeviceAccess(const QString &path, DeviceAccess &access);

// True when this process may open `path` for reading and writing as far as its permissions go (checked
// without opening it, so that no device sees an open); a missing device counts as allowed.
bool MayOpenDevice(const QString &path);

// What to do about a device that refuses this process with "permission denied": one short line (it fits
// the connection page's status text) that names the device's group and mode, for example "Add the user to
// group dialout (660)", "Log out and in again (dialout, 660)" or "Mode 600 denies its group dialout".
QByteArray PermissionHint(const DeviceAccess &access);
