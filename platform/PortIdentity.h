// SPDX-License-Identifier: GPL-3.0-or-later
// Which device a serial port is: a USB adapter's /dev/ttyUSB0 can come back as another adapter after a
// re-plug or a reboot. A device's identity is the name of its stable link in /dev/serial/by-id, or else
// its USB vendor, product and serial number from the system's device information; a pseudo-terminal and a
// device the system tells nothing about have none. The program remembers the identity of the device each
// port last connected to, and refuses a port whose device is now another one.
//
// For tests, QUIVEN_BY_ID_DIR names the folder of stable links (/dev/serial/by-id by default) and
// QUIVEN_SYSFS_DIR the system's device information (/sys by default).
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

// The folder of stable links.
QString ByIdFolder();

struct ByIdLink
{
    // The link's full path and the device it resolves to.
    QString path;
    QString device;
};

// The stable links there are now (at most a few hundred), by name.
QList<ByIdLink> ByIdLinks();

// The identity of the device at `path` (a link is followed to its device): the name of a stable link to
// it; otherwise "vvvv:pppp:serial" (or "vvvv:pppp" without a serial number) of the USB device it belongs
// to; "" when it has none or is not there.
QString DeviceIdentity(const QString &path);

// The identity of the device port `number` names now ("" as above, and for a network port).
QString PortIdentity(int number);

// The identities remembered, for the whole program: port number -> identity.
void SetRememberedIdentities(const QMap<int, QString> &identities);
const QMap<int, QString> &RememberedIdentities();
// Remembers the identity of port `number`'s device as it is now (a device without one leaves the
// remembered one as it was); true when that changed what is remembered.
bool RememberPortIdentity(int number);
// Forgets what port `number` was; true when something was remembered.
bool ForgetPortIdentity(int number);

// Why port `number` must not be opened, one line: "COM5 is now B, not A as before: not connected" when its
// device has an identity other than the one remembered; "" when it may be opened (nothing remembered, or
// the device now has no identity).
QByteArray PortIdentityRefusal(int number);
