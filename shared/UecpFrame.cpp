// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/UecpFrame.h"

namespace Uecp {

uint16_t Crc(QByteArrayView bytes)
{
    uint16_t crc = 0xFFFF;
    for (const char c : bytes) {
        crc ^= uint16_t(uint8_t(c)) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
    }
    return uint16_t(~crc);
}

namespace {

void AppendStuffed(QByteArray &out, uint8_t byte)
{
    if (byte >= Escape) {
        out.append(char(Escape));
        out.append(char(byte - Escape));
    } else {
        out.append(char(byte));
    }
}

// The body (ADD to CRC, unstuffed) checked into a frame.
Decoded Check(const QByteArray &body)
{
    Decoded out;
    const auto at = [&body](qsizetype i) { return uint8_t(body[i]); };
    if (body.size() >= 3) {
        const uint16_t address = uint16_t(at(0) << 8 | at(1));
        out.headerKnown = true;
        out.frame.site = address >> 6;
        out.frame.encoder = address & 0x3F;
        out.frame.sequence = at(2);
    }
    if (body.size() < 6) {
        out.drop = Drop::Malformed;
        return out;
    }
    const qsizetype crcAt = body.size() - 2;
    if (Crc(QByteArrayView(body).first(crcAt)) != uint16_t(at(crcAt) << 8 | at(crcAt + 1))) {
        out.drop = Drop::BadCrc;
        return out;
    }
    if (4 + at(3) != crcAt) {
        out.drop = Drop::Malformed;
        return out;
    }
    out.frame.message = body.mid(4, at(3));
    return out;
}

} // namespace

QByteArray Encode(const Frame &frame)
{
    QByteArray body;
    const uint16_t address = uint16_t((frame.site & MaxSite) << 6 | (frame.encoder & MaxEncoder));
    const QByteArray message = frame.message.left(MaxMessageLength);
    body.append(char(address >> 8)).append(char(address & 0xFF)).append(char(frame.sequence));
    body.append(char(message.size())).append(message);
    const uint16_t crc = Crc(body);
    body.append(char(crc >> 8)).append(char(crc & 0xFF));
    QByteArray out;
    out.reserve(2 * body.size() + 2);
    out.append(char(Start));
    for (const char c : std::as_const(body))
        AppendStuffed(out, uint8_t(c));
    out.append(char(Stop));
    return out;
}

void StreamDecoder::begin()
{
    m_body.clear();
    m_body.reserve(MaxBodyLength);
    m_state = State::Inside;
}

void StreamDecoder::end(QList<Decoded> &out, Drop reason)
{
    Decoded decoded = Check(m_body);
    if (reason != Drop::None) decoded.drop = reason;
    if (decoded.ok())
        ++m_frames;
    else
        ++m_drops[size_t(decoded.drop)];
    out.append(decoded);
    m_body.clear();
    m_state = State::Outside;
}

void StreamDecoder::take(uint8_t byte, QList<Decoded> &out)
{
    // A start byte always begins a frame: one left open before it lost its end.
    if (byte == Start) {
        if (m_state == State::Inside || m_state == State::Escaped) end(out, Drop::Malformed);
        begin();
        return;
    }
    switch (m_state) {
    case State::Outside:
        ++m_skipped;
        return;
    case State::Escaped:
        // Only 0, 1 and 2 may follow the escape: the frame is dropped, and its rest skipped.
        if (byte > Stop - Escape) {
            end(out, Drop::Malformed);
            return;
        }
        byte = uint8_t(Escape + byte);
        m_state = State::Inside;
        break;
    case State::Inside:
        if (byte == Stop) {
            end(out);
            return;
        }
        if (byte == Escape) {
            m_state = State::Escaped;
            return;
        }
        break;
    }
    if (m_body.size() == MaxBodyLength) {
        // Over the standard's length: dropped, and the rest skipped up to the next start byte.
        end(out, Drop::TooLong);
        return;
    }
    m_body.append(char(byte));
}

QList<Decoded> StreamDecoder::feed(QByteArrayView bytes)
{
    QList<Decoded> out;
    for (const char c : bytes)
        take(uint8_t(c), out);
    return out;
}

QList<Decoded> StreamDecoder::finish()
{
    QList<Decoded> out;
    if (m_state == State::Inside || m_state == State::Escaped) end(out, Drop::Malformed);
    m_state = State::Outside;
    return out;
}

QList<Decoded> DecodeDatagram(QByteArrayView datagram)
{
    StreamDecoder decoder;
    QList<Decoded> out = decoder.feed(datagram);
    out.append(decoder.finish());
    return out;
}

bool AddressFilter::accepts(const Frame &frame) const
{
    const bool site = m_site == 0 || frame.site == 0 || frame.site == m_site;
    const bool encoder = m_encoder == 0 || frame.encoder == 0 || frame.encoder == m_encoder;
    return site && encoder;
}

} // namespace Uecp
