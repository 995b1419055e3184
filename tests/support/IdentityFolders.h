// SPDX-License-Identifier: GPL-3.0-or-later
// Temporary stable-link and device information folders (QUIVEN_BY_ID_DIR, QUIVEN_SYSFS_DIR) for as long
// as the object exists, with the program's port map and remembered identities empty before and after.
#pragma once

#include "platform/PortIdentity.h"
#include "platform/PortMap.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class IdentityFolders
{
  public:
    IdentityFolders()
        : m_byId(swap("QUIVEN_BY_ID_DIR", QFile::encodeName(byIdPath()))),
          m_sysfs(swap("QUIVEN_SYSFS_DIR", QFile::encodeName(sysfsPath())))
    {
        QDir().mkpath(byIdPath());
        QDir().mkpath(sysfsPath() + QStringLiteral("/class/tty"));
        clearProgramState();
    }
    ~IdentityFolders()
    {
        clearProgramState();
        swap("QUIVEN_BY_ID_DIR", m_byId);
        swap("QUIVEN_SYSFS_DIR", m_sysfs);
    }
    IdentityFolders(const IdentityFolders &) = delete;
    IdentityFolders &operator=(const IdentityFolders &) = delete;

    QString byIdPath() const { return m_dir.path() + QStringLiteral("/by-id"); }
    QString sysfsPath() const { return m_dir.path() + QStringLiteral("/sys"); }
    QString byIdLink(const QString &name) const { return byIdPath() + QLatin1Char('/') + name; }

    // Makes stable link `name` to `device`, replacing one of that name.
    bool linkById(const QString &name, const QString &device) const
    {
        QFile::remove(byIdLink(name));
        return QFile::link(device, byIdLink(name));
    }
    bool unlinkById(const QString &name) const { return QFile::remove(byIdLink(name)); }
    // Describes the tty named `tty` as a port of a USB device with these attributes (an empty serial: none
    // written). An ACM device's tty hangs off the interface, a serial converter's off a port below it.
    bool addUsbTty(const QString &tty, const QByteArray &vendor, const QByteArray &product,
                   const QByteArray &serial, bool acm = false) const
    {
        const QString usb = sysfsPath() + QStringLiteral("/devices/usb1/1-1/") + tty;
        const QString device = usb + (acm ? QStringLiteral("/1-1:1.0") : QStringLiteral("/1-1:1.0/") + tty);
        const QString classDir = sysfsPath() + QStringLiteral("/class/tty/") + tty;
        bool done = QDir().mkpath(device) && QDir().mkpath(classDir);
        done &= write(usb + QStringLiteral("/idVendor"), vendor + "\n");
        done &= write(usb + QStringLiteral("/idProduct"), product + "\n");
        if (!serial.isEmpty()) done &= write(usb + QStringLiteral("/serial"), serial + "\n");
        return done && QFile::link(device, classDir + QStringLiteral("/device"));
    }

  private:
    static void clearProgramState()
    {
        SetPortMap({});
        SetRememberedIdentities({});
    }
    static bool write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    }
    // Sets the variable (a null value unsets it); returns what it was (null when unset).
    static QByteArray swap(const char *name, const QByteArray &value)
    {
        const QByteArray previous = qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray();
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
        return previous;
    }

    QTemporaryDir m_dir;
    QByteArray m_byId;
    QByteArray m_sysfs;
};
