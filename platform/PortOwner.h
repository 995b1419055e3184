// SPDX-License-Identifier: GPL-3.0-or-later
// Which instance of the program has a port: an owner lock for each port in the user's runtime folder,
// named after where the port leads (a device's path with its links followed, a network target's
// HOST:PORT), with the holder's profile name inside. No two openers, in this program or in another
// instance of it, of the same profile or of two, have one port; the one refused is told which profile
// has it. The kernel drops the lock with its holder, so a file left behind by a program that ended blocks
// nobody.
#pragma once

#include "platform/FileLock.h"
#include "platform/SerialProblem.h"

#include <QByteArray>
#include <QString>

class PortOwner
{
  public:
    // Takes the owner lock of `target` (a device path or a network target) and writes the current
    // profile's name into it; true while it is held, also when this owner holds it already. A target that
    // leads nowhere (a device that is not there) needs no lock: true, and its open tells why it fails.
    // False, with `failure` saying why, when another opener has it: `port` ("COM 3", or the target) names
    // it when that is another profile, otherwise "Port busy: another program holds TARGET".
    bool claim(const QString &target, const QByteArray &port, SerialDiagnosis &failure);
    void release();

  private:
    FileLock m_lock;
    QString m_path;
};

// The owner lock's file for `target`; empty when it leads nowhere. In UserRuntimeFolder(), or the
// temporary folder when there is none.
QString PortOwnerLockPath(const QString &target);

// "`port` is in use by profile NAME" (or "by the default profile") while another profile's instance has
// `target`; empty when nobody has it, or the one who has it is of this profile or cannot be told.
QByteArray PortOwnerRefusal(const QString &target, const QByteArray &port);
