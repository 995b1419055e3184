// SPDX-License-Identifier: GPL-3.0-or-later
// UECP frames and message elements for the tests, built from the standard's description ("SPB 490 - RDS
// Universal Encoder Communication Protocol", RDS Forum / EBU, version 6.02, sections 2 and 3) and not by the
// code under test: STA 0xFE, ADD (site << 6 | encoder, high byte first), SQC, MFL, MSG, CRC (high byte
// first), STP 0xFF, with 0xFD, 0xFE, 0xFF between STA and STP sent as 0xFD followed by 0, 1, 2.
#pragma once

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <initializer_list>

namespace UecpTestFrames {

// The CCITT CRC as a long division: the bits of the bytes (the first 16 inverted, for the preset 0xFFFF)
// followed by 16 zero bits, divided by x^16 + x^12 + x^5 + 1; the remainder inverted.
inline uint16_t Crc(const QByteArray &bytes)
{
    QList<int> bits;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        for (int b = 7; b >= 0; --b)
            bits.append((uint8_t(bytes[i]) >> b) & 1);
    for (int i = 0; i < 16 && i < bits.size(); ++i)
        bits[i] ^= 1;
    bits.append(QList<int>(16, 0));
    const int generator[17] = {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (qsizetype i = 0; i + 16 < bits.size(); ++i)
        if (bits[i])
            for (int g = 0; g < 17; ++g)
                bits[i + g] ^= generator[g];
    uint16_t remainder = 0;
    for (qsizetype i = bits.size() - 16; i < bits.size(); ++i)
        remainder = uint16_t(remainder << 1 | bits[i]);
    return uint16_t(~remainder);
}

inline QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (const int v : values)
        out.append(char(v));
    return out;
}

inline QByteArray Stuff(const QByteArray &body)
{
    QByteArray out;
    for (const char c : body) {
        const uint8_t b = uint8_t(c);
        if (b == 0xFD)
            out.append(Bytes({0xFD, 0x00}));
        else if (b == 0xFE)
            out.append(Bytes({0xFD, 0x01}));
        else if (b == 0xFF)
            out.append(Bytes({0xFD, 0x02}));
        else
            out.append(c);
    }
    return out;
}

// ADD, SQC, MFL and MSG, unstuffed; `mfl` < 0 takes the message's length.
inline QByteArray Head(int site, int encoder, int sqc, const QByteArray &message, int mfl = -1)
{
    const int address = site << 6 | encoder;
    return Bytes({address >> 8, address & 0xFF, sqc, mfl < 0 ? int(message.size()) : mfl}) + message;
}

// A whole frame on the wire; `crcError` is XORed into the CRC to spoil it.
inline QByteArray Frame(int site, int encoder, int sqc, const QByteArray &message, uint16_t crcError = 0,
                        int mfl = -1)
{
    QByteArray body = Head(site, encoder, sqc, message, mfl);
    const uint16_t crc = Crc(body) ^ crcError;
    body.append(Bytes({crc >> 8, crc & 0xFF}));
    return Bytes({0xFE}) + Stuff(body) + Bytes({0xFF});
}

// Message elements.
inline QByteArray Pi(int pi, int dsn = 0, int psn = 0)
{
    return Bytes({0x01, dsn, psn, pi >> 8, pi & 0xFF});
}
inline QByteArray Ps(const QByteArray &eight, int dsn = 0, int psn = 0)
{
    return Bytes({0x02, dsn, psn}) + eight;
}
inline QByteArray TaTp(bool ta, bool tp)
{
    return Bytes({0x03, 0, 0, (tp ? 2 : 0) | (ta ? 1 : 0)});
}
inline QByteArray Di(int di)
{
    return Bytes({0x04, 0, 0, di});
}
inline QByteArray Ms(bool music)
{
    return Bytes({0x05, 0, 0, music ? 1 : 0});
}
inline QByteArray Pty(int pty)
{
    return Bytes({0x07, 0, 0, pty});
}
// Configuration: A/B toggle in bit 0, transmissions in bits 1-4, buffer configuration in bits 5-6.
inline QByteArray Rt(bool toggle, int transmissions, int buffer, const QByteArray &text, int dsn = 0,
                     int psn = 0)
{
    const int configuration = (toggle ? 1 : 0) | transmissions << 1 | buffer << 5;
    return Bytes({0x0A, dsn, psn, int(text.size()) + 1, configuration}) + text;
}
inline QByteArray RtClear()
{
    return Bytes({0x0A, 0, 0, 0});
}
// MEC, MEL, DSN, PSN, the location sub number and the AF codes.
inline QByteArray Af(const QByteArray &codes, int dsn = 0, int psn = 0, int lsn = 0)
{
    return Bytes({0x13, int(codes.size()) + 4, dsn, psn, lsn >> 8, lsn & 0xFF}) + codes;
}
inline QByteArray CommunicationMode(int mode)
{
    return Bytes({0x2C, mode});
}
// The encoder's message acknowledgement: MEC 0x18, the code and, when it is not 0 (ok), the SQC of the
// frame it answers.
inline QByteArray Ack(int code, int sqc)
{
    return code == 0 ? Bytes({0x18, 0}) : Bytes({0x18, code, sqc});
}

} // namespace UecpTestFrames
