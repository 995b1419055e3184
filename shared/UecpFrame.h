// SPDX-License-Identifier: GPL-3.0-or-later
// UECP frames without a socket: the stream and datagram decoders, the address filter and the encoder of the
// frames this program answers with. Nothing here acts on the program.
//
// Followed: "SPB 490 - RDS Universal Encoder Communication Protocol (UECP)", RDS Forum / EBU, version 6.02
// (September 2006; the frame layer is the same in 5.1 and in 7.x), section 2 (the frame):
//   STA 0xFE | ADD (2 bytes: site address 10 bits, encoder address 6 bits, most significant byte first) |
//   SQC (1) | MFL (1, the message field's length without stuffing, 0..255) | MSG (MFL bytes) |
//   CRC (2, most significant byte first) | STP 0xFF.
// Between STA and STP the bytes 0xFD, 0xFE and 0xFF are sent as 0xFD 0x00, 0xFD 0x01 and 0xFD 0x02. The CRC
// is the CCITT one (x^16 + x^12 + x^5 + 1, not reflected), preset to 0xFFFF, over ADD, SQC, MFL and MSG,
// and inverted at the end (the standard's annex). Site address 0 in a frame is for every site, encoder
// address 0 for every encoder of the addressed sites.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <array>
#include <cstdint>

namespace Uecp {

inline constexpr uint8_t Start = 0xFE, Stop = 0xFF, Escape = 0xFD;
inline constexpr int MaxMessageLength = 255;
// ADD, SQC, MFL, the longest MSG and the CRC, unstuffed: what the decoder keeps at most of a frame.
inline constexpr int MaxBodyLength = 2 + 1 + 1 + MaxMessageLength + 2;
// The longest frame on the wire: every byte of the body stuffed, with STA and STP.
inline constexpr int MaxWireLength = 2 * MaxBodyLength + 2;
inline constexpr uint16_t MaxSite = 1023;
inline constexpr uint8_t MaxEncoder = 63;

// The CRC of the unstuffed bytes from ADD to the end of MSG.
uint16_t Crc(QByteArrayView bytes);

struct Frame
{
    uint16_t site = 0;
    uint8_t encoder = 0;
    uint8_t sequence = 0;
    QByteArray message;
};

enum class Drop { None, BadCrc, TooLong, Malformed };
inline constexpr int DropKinds = 4;

// One thing the decoders found: a good frame (drop None), or a frame dropped and why. For a dropped frame
// with at least ADD and SQC, `frame` holds them (headerKnown), for a negative acknowledgement.
struct Decoded
{
    Drop drop = Drop::None;
    bool headerKnown = false;
    Frame frame;
    bool ok() const { return drop == Drop::None; }
};

// The stuffed frame, STA to STP. The message is cut to MaxMessageLength; the addresses to their bits.
QByteArray Encode(const Frame &frame);

// A byte stream (a TCP connection, a serial port) cut anywhere: bytes are fed as they come. Bytes outside a
// frame are skipped; a frame is kept only up to MaxBodyLength bytes, so memory stays bounded whatever comes.
class StreamDecoder
{
  public:
    // What the bytes completed, in order.
    QList<Decoded> feed(QByteArrayView bytes);
    // The end of the input: a frame begun and not ended is dropped as malformed.
    QList<Decoded> finish();

    // Counts since the start: good frames, drops by kind, bytes skipped outside frames.
    qint64 frames() const { return m_frames; }
    qint64 dropped(Drop kind) const { return m_drops[size_t(kind)]; }
    qint64 skipped() const { return m_skipped; }
    // Bytes of the frame now being read (unstuffed): never over MaxBodyLength.
    qsizetype pending() const { return m_body.size(); }

  private:
    enum class State { Outside, Inside, Escaped };
    void begin();
    void end(QList<Decoded> &out, Drop reason = Drop::None);
    void take(uint8_t byte, QList<Decoded> &out);

    State m_state = State::Outside;
    QByteArray m_body;
    qint64 m_frames = 0;
    std::array<qint64, DropKinds> m_drops{};
    qint64 m_skipped = 0;
};

// One UDP datagram: one or more frames; a frame not ended in the datagram is malformed.
QList<Decoded> DecodeDatagram(QByteArrayView datagram);

// Which frames are for this encoder: its site and encoder address (0: any), and the frame's global
// addresses (site 0: every site; encoder 0: every encoder).
class AddressFilter
{
  public:
    AddressFilter(uint16_t site = 0, uint8_t encoder = 0) : m_site(site), m_encoder(encoder) {}
    bool accepts(const Frame &frame) const;

  private:
    uint16_t m_site;
    uint8_t m_encoder;
};

} // namespace Uecp
