// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiCOM.h"

#include "platform/PortMap.h"
#include "platform/SerialProblem.h"
#include "runtime/Read.h"

void THICOM::doOpen(TData &data, uint16_t)
{
    m_device.close();
    const int32_t number = ReadInteger(data, dtPortNumber, Port + 1);
    m_network = IsNetworkPortText(PortTargetText(number));
    if (m_network) return;
    const int32_t baud = ReadInteger(data, dtBaud, Baud);
    SerialSettings settings;
    if (MakeSerialSettings(baud, Parity, 3, 0, settings)) m_device.open(number, settings);
}

void THICOM::doClose(TData &, uint16_t)
{
    m_network = false;
    m_device.close();
}

void THICOM::doSend(TData &data, uint16_t)
{
    if (m_network) {
        FireInteger(onSent, 0);
        return;
    }
    if (!m_device.isOpen()) return;
    FireInteger(onSent, int32_t(m_device.write(ToString(data), Timeout, Timeout)));
}

void THICOM::getRefusal(TData &data, uint16_t)
{
    const PortRefusal refusal = LastRefusedPort();
    QByteArray text;
    if (refusal.number != 0)
        text = "Can not open COM " + QByteArray::number(refusal.number) + ":\r\n" + refusal.reason;
    SetString(data, text);
}
