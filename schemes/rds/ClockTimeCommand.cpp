// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/rds/ClockTimeCommand.h"

#include "runtime/Read.h"

#include <QList>
#include <algorithm>
#include <cstdlib>

QByteArray TClockTimeCommand::WithOffset(const QByteArray &payload, int32_t halfHours)
{
    QList<QByteArray> bytes = payload.split(',');
    if (bytes.size() != 5) return payload;
    const uint32_t sense = halfHours < 0 ? 0x20u : 0u;
    const uint32_t size = uint32_t(std::min<int64_t>(std::abs(int64_t(halfHours)), 31));
    bytes.last() = QByteArray::number((bytes.last().toUInt() & 0xC0u) | sense | size);
    return bytes.join(',');
}

QByteArray TClockTimeCommand::TextCommand(const QByteArray &payload)
{
    return "TI" + payload + "\r\n";
}

QByteArray TClockTimeCommand::BinaryCommand(const QByteArray &payload)
{
    QByteArray command = "TI";
    for (const QByteArray &number : payload.split(','))
        command.append(char(uint8_t(number.toUInt())));
    return command + '\n';
}

void TClockTimeCommand::doVariant(TData &data, uint16_t)
{
    m_variant = ReadInteger(data, TEventPoint{});
}

void TClockTimeCommand::doPayload(TData &data, uint16_t)
{
    const QByteArray payload = WithOffset(ReadString(data, TEventPoint{}), ToInteger(PullValue(dtOffset)));
    if (m_variant != 0 && m_variant != 1) return;
    const QByteArray command = m_variant == 0 ? TextCommand(payload) : BinaryCommand(payload);
    if (command == m_lastSent) return;
    m_lastSent = command;
    FireString(onCommand, command);
}
