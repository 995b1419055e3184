// SPDX-License-Identifier: GPL-3.0-or-later
// Serial port numbers (COM1 to COM256) and the device paths they name on this system.
#pragma once

#include <QString>

// The lowest and highest port number a port element accepts.
constexpr int FirstPortNumber = 1;
constexpr int LastPortNumber = 256;
// The port scan tries the numbers 0 to LastScannedPort.
constexpr int LastScannedPort = 25;

// The device path of port `number`: "$QUIVEN_PORT_DIR/COMn" when that variable is set, otherwise the
// fixed table COM1-COM4 = /dev/ttyS0-3, COM5-COM14 = /dev/ttyUSB0-9, COM15-COM24 = /dev/ttyACM0-9.
// Empty for a number that names no device (0, negative, or above the table or the range).
QString PortDevicePath(int number);
