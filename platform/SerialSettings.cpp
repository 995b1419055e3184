// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SerialSettings.h"

bool MakeSerialSettings(int32_t baud, int32_t parity, int32_t dataBits, int32_t stopBits, SerialSettings &out)
{
    static constexpr QSerialPort::Parity Parities[] = {QSerialPort::NoParity, QSerialPort::OddParity,
                                                       QSerialPort::EvenParity, QSerialPort::MarkParity,
                                                       QSerialPort::SpaceParity};
    static constexpr QSerialPort::StopBits Stops[] = {QSerialPort::OneStop, QSerialPort::OneAndHalfStop,
                                                      QSerialPort::TwoStop};
    if (parity < 0 || parity > 4 || dataBits < 0 || dataBits > 3 || stopBits < 0 || stopBits > 2)
        return false;
    out.baud = baud;
    out.parity = Parities[parity];
    out.dataBits = QSerialPort::DataBits(dataBits + 5);
    out.stopBits = Stops[stopBits];
    return true;
}
