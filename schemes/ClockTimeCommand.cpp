#include "schemes/ClockTimeCommand.h"

#include "runtime/Read.h"

#include <QList>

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
    const QByteArray payload = ReadString(data, TEventPoint{});
    if (m_variant != 0 && m_variant != 1) return;
    const QByteArray command = m_variant == 0 ? TextCommand(payload) : BinaryCommand(payload);
    if (command == m_lastSent) return;
    m_lastSent = command;
    FireString(onCommand, command);
}
