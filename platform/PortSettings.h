// SPDX-License-Identifier: GPL-3.0-or-later
// The port settings of rds.ini: section "Ports" maps port numbers to targets, one key per mapped port
// ("COM7=tcp://10.1.2.3:4001", "COM9=/dev/serial/by-id/usb-..."), and section "Select device" keeps the
// identity of the device each port last connected to ("COM5 identity=usb-FTDI_FT232R_USB_UART_A1B2-if00-
// port0", see PortIdentity.h).
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

struct PortSettings
{
    static constexpr const char *MapSection = "Ports";
    static constexpr const char *IdentitySection = "Select device";

    QMap<int, QString> targets;
    QMap<int, QString> identities;
    // The keys that were wrong and left out, one line each.
    QStringList problems;

    // The settings in `iniPath`: keys "COM1" to "COM256" (any letter case); a target PortTargetProblem
    // refuses and an identity that is too long or not one line are reported and left out.
    static PortSettings Load(const QString &iniPath);
    // What the whole program uses now (PortMapping, RememberedIdentities).
    static PortSettings Current();
    // Makes these the whole program's map and remembered identities.
    void apply() const;
    // Writes them to `iniPath`, removing the keys of ports they do not hold (a key Load left out as wrong
    // stays); false when a write failed.
    bool save(const QString &iniPath) const;
};
