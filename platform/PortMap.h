// SPDX-License-Identifier: GPL-3.0-or-later
// Serial port numbers (COM1 to COM256) and what they name on this system: a device path from the fixed
// table or QUIVEN_PORT_DIR, or what the settings map the port to (rds.ini, section "Ports").
#pragma once

#include <QMap>
#include <QString>

// The lowest and highest port number a port element accepts.
constexpr int FirstPortNumber = 1;
constexpr int LastPortNumber = 256;
// The port scan tries the numbers 0 to LastScannedPort.
constexpr int LastScannedPort = 25;
// The longest target text a port may be mapped to.
constexpr int MaxPortTargetLength = 1024;

// The device path of port `number`: the device path it is mapped to (SetPortMap); otherwise
// "$QUIVEN_PORT_DIR/COMn" when that variable is set, otherwise the fixed table COM1-COM4 = /dev/ttyS0-3,
// COM5-COM14 = /dev/ttyUSB0-9, COM15-COM24 = /dev/ttyACM0-9. Empty for a number that names no device (0,
// negative, above the table or the range, or mapped to a network target).
QString PortDevicePath(int number);

// What port `number` opens, as the operator sees it: the text it is mapped to (a device path or a
// network target), otherwise PortDevicePath.
QString PortTargetText(int number);

// Whether `text` names a serial device server on the network rather than a device path (ParsePortTarget).
bool IsNetworkPortText(const QString &text);

// Why `text` cannot be a port's target ("" when it can): it must be an absolute device path or a network
// target as ParsePortTarget reads them, of at most MaxPortTargetLength characters, on one line.
QString PortTargetProblem(const QString &text);

// The ports the settings map, for the whole program: port number -> target text. Numbers outside
// FirstPortNumber..LastPortNumber and targets PortTargetProblem refuses are left out.
void SetPortMap(const QMap<int, QString> &map);
const QMap<int, QString> &PortMapping();
