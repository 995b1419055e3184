// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TelnetCodec.h"

using namespace Telnet;

namespace {

QByteArray bytesOf(std::initializer_list<uint8_t> bytes)
{
    QByteArray out;
    for (const uint8_t byte : bytes)
        out += char(byte);
    return out;
}

// One com port command with its value, 255 in the value doubled.
QByteArray comPortCommand(uint8_t code, const QByteArray &value)
{
    QByteArray out = bytesOf({Iac, Sb, ComPort, code});
    out += QByteArray(value).replace(char(Iac), QByteArray(2, char(Iac)));
    return out + bytesOf({Iac, Se});
}

QByteArray oneByte(int value)
{
    return QByteArray(1, char(uint8_t(value)));
}

int parityCode(QSerialPort::Parity parity)
{
    switch (parity) {
    case QSerialPort::OddParity:
        return 2;
    case QSerialPort::EvenParity:
        return 3;
    case QSerialPort::MarkParity:
        return 4;
    case QSerialPort::SpaceParity:
        return 5;
    default:
        return 1;
    }
}

int stopCode(QSerialPort::StopBits stopBits)
{
    switch (stopBits) {
    case QSerialPort::TwoStop:
        return 2;
    case QSerialPort::OneAndHalfStop:
        return 3;
    default:
        return 1;
    }
}

bool supportedLocally(uint8_t option)
{
    return option == Binary || option == SuppressGoAhead || option == ComPort;
}

bool supportedRemotely(uint8_t option)
{
    return option == Binary || option == SuppressGoAhead;
}

} // namespace

TelnetCodec::TelnetCodec(const SerialSettings &settings) : m_settings(settings) {}

QByteArray TelnetCodec::opening()
{
    for (const uint8_t option : {Binary, SuppressGoAhead, ComPort})
        if (m_local[option] == No) m_local[option] = WantYes;
    for (const uint8_t option : {Binary, SuppressGoAhead})
        if (m_remote[option] == No) m_remote[option] = WantYes;
    return bytesOf({Iac, Will, Binary, Iac, Do, Binary, Iac, Will, SuppressGoAhead, Iac, Do, SuppressGoAhead,
                    Iac, Will, ComPort});
}

QByteArray TelnetCodec::encode(const QByteArray &data) const
{
    const bool binary = m_local[Binary] == Yes;
    QByteArray out;
    out.reserve(data.size() + 8);
    for (qsizetype i = 0; i < data.size(); ++i) {
        const uint8_t byte = uint8_t(data[i]);
        out += char(byte);
        if (byte == Iac)
            out += char(Iac);
        else if (byte == '\r' && !binary && (i + 1 == data.size() || data[i + 1] != '\n'))
            out += '\0';
    }
    return out;
}

QByteArray TelnetCodec::lineSettings() const
{
    const auto baud = uint32_t(m_settings.baud);
    const QByteArray baudValue =
        bytesOf({uint8_t(baud >> 24), uint8_t(baud >> 16), uint8_t(baud >> 8), uint8_t(baud)});
    return comPortCommand(SetBaudRate, baudValue) +
           comPortCommand(SetDataSize, oneByte(m_settings.dataBits)) +
           comPortCommand(SetParity, oneByte(parityCode(m_settings.parity))) +
           comPortCommand(SetStopSize, oneByte(stopCode(m_settings.stopBits))) +
           comPortCommand(SetControl, oneByte(1));
}

QByteArray TelnetCodec::baudQuery()
{
    return comPortCommand(SetBaudRate, QByteArray(4, '\0'));
}

QByteArray TelnetCodec::receive(const QByteArray &bytes, QByteArray &answer)
{
    QByteArray out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = uint8_t(c);
        switch (m_phase) {
        case Data:
            if (byte == Iac)
                m_phase = Command;
            else
                data(byte, out);
            break;
        case Command:
            if (byte == Iac) {
                data(byte, out);
                m_phase = Data;
            } else {
                command(byte);
            }
            break;
        case Option:
            m_phase = Data;
            negotiate(m_verb, byte, answer);
            break;
        case Sub:
            if (byte == Iac)
                m_phase = SubCommand;
            else if (m_sub.size() < MaxSubnegotiation)
                m_sub += char(byte);
            break;
        case SubCommand:
            if (byte == Iac) {
                if (m_sub.size() < MaxSubnegotiation) m_sub += char(byte);
                m_phase = Sub;
                break;
            }
            // SE ends it; any other command ends it too and is taken as itself.
            subnegotiation();
            m_phase = Data;
            if (byte != Se) command(byte);
            break;
        }
    }
    return out;
}

void TelnetCodec::command(uint8_t byte)
{
    m_phase = Data;
    if (byte == Sb) {
        m_sub.clear();
        m_phase = Sub;
    } else if (byte == Will || byte == Wont || byte == Do || byte == Dont) {
        m_verb = byte;
        m_phase = Option;
    }
    // Every other command (no operation, go ahead, break, ...) means nothing to a serial line.
}

void TelnetCodec::negotiate(uint8_t verb, uint8_t option, QByteArray &answer)
{
    if (verb == Do || verb == Dont) {
        answerSide(m_local, option, verb == Do, supportedLocally(option), Will, Wont, answer);
        // Once a connection: a server that turns the option off and on again does not get them again.
        if (option == ComPort && comPortAgreed() && !m_settingsSent) {
            m_settingsSent = true;
            answer += lineSettings();
        }
    } else {
        answerSide(m_remote, option, verb == Will, supportedRemotely(option), Do, Dont, answer);
    }
}

// One side's state of `option` after the peer asked for it on (`enable`) or off: a request that changes
// nothing gets no answer, and an answer to this side's own request is not answered again.
void TelnetCodec::answerSide(std::array<OptionState, 256> &side, uint8_t option, bool enable, bool supported,
                             uint8_t yes, uint8_t no, QByteArray &answer)
{
    OptionState &state = side[option];
    if (enable) {
        if (state == WantYes) {
            state = Yes;
        } else if (state == No) {
            state = supported ? Yes : No;
            answer += bytesOf({Iac, supported ? yes : no, option});
        }
    } else if (state == Yes) {
        state = No;
        answer += bytesOf({Iac, no, option});
    } else {
        state = No;
    }
}

void TelnetCodec::subnegotiation()
{
    if (m_sub.size() >= 2 && uint8_t(m_sub[0]) == ComPort && uint8_t(m_sub[1]) > ServerOffset &&
        uint8_t(m_sub[1]) <= ServerOffset + SetControl)
        m_acknowledgements = qMin(m_acknowledgements + 1, 1 << 30);
    m_sub.clear();
}

void TelnetCodec::data(uint8_t byte, QByteArray &out)
{
    // Outside binary transmission a carriage return is followed by a zero byte that is not data.
    const bool stuffed = m_afterCr && byte == 0 && m_remote[Binary] != Yes;
    m_afterCr = byte == '\r';
    if (!stuffed) out += char(byte);
}
