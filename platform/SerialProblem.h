// SPDX-License-Identifier: GPL-3.0-or-later
// Why a serial port could not be opened, told from its device path and from a plain open of the device,
// in a few words for the operator (the status text of the connection page and the error log).
#pragma once

#include <QByteArray>

enum class SerialProblem {
    NoDevice,   // the port number names no device path
    Missing,    // nothing at the device path
    Permission, // the system refuses this user the device
    Busy,       // another program holds the device
    Other       // anything else; the text gives the system's words
};

struct SerialDiagnosis
{
    SerialProblem problem = SerialProblem::Other;
    // One line, in the program's code page; for Permission a second one says what to do about it
    // (see PermissionHint).
    QByteArray text;
};

// Meant for a port that the serial layer has just failed to open (or that a port scan did not find).
// The device is opened once more, plainly and without its line settings, and closed at once: a device
// that opens that way is taken to be held by another program (its lock file, or its exclusive mode), or
// by another profile's instance of this program when the port's owner lock says so (PortOwnerRefusal).
SerialDiagnosis DiagnoseSerialPort(int number);

// Why the system refuses this user port `number`'s device, as DiagnoseSerialPort words a Permission
// problem; empty when the device is missing or its permissions let this user open it. Found without
// opening the device (an open raises and drops its modem lines, which resets some devices).
QByteArray PortRefusalReason(int number);

struct PortRefusal
{
    // 0: none.
    int number = 0;
    QByteArray reason;
};

// The port of highest number the port scan tries whose device is there but refused to this user (plugged
// adapters are numbered after the built-in ports, so it is the likeliest one meant), with its reason.
PortRefusal LastRefusedPort();
