// SPDX-License-Identifier: GPL-3.0-or-later
// A file that the system refuses this process for reading and writing with "permission denied", root
// included, standing in for a serial device of a group the user is not in.
#pragma once

#include <QByteArray>
#include <QString>

// A kernel setting that is read-only for everyone: its file system refuses a write open with EACCES even
// to root, who passes every file mode. Empty, with `whyNot` set, where the system answers otherwise.
QString DeniedDevicePath(QString &whyNot);

// What the program says to do about the device DeniedDevicePath gives (see PermissionHint).
QByteArray DeniedDeviceHint(const QString &denied);
