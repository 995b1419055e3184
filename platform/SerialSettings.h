// SPDX-License-Identifier: GPL-3.0-or-later
// The line settings a serial device is opened with, and how the elements' property indexes map to them.
#pragma once

#include <QSerialPort>
#include <cstdint>

struct SerialSettings
{
    int32_t baud = 9600;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    // Bytes the program buffers before it leaves further input to the driver (0: no limit).
    qint64 inputQueue = 4096;
};

// Line settings from the element properties: the parity index into none, odd, even, mark, space; the data
// bits index (bits minus 5); the stop bits index into one, one and a half, two. False for an index outside
// its table.
bool MakeSerialSettings(int32_t baud, int32_t parity, int32_t dataBits, int32_t stopBits,
                        SerialSettings &out);
