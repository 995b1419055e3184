// SPDX-License-Identifier: GPL-3.0-or-later
// The message field of a UECP frame cut into its message elements, and the elements this encoder carries
// decoded into values; the acknowledgement this program answers with. Nothing here acts on the program.
//
// Followed: "SPB 490 - RDS Universal Encoder Communication Protocol (UECP)", RDS Forum / EBU, version 6.02
// (September 2006; the message elements used here are unchanged in 7.x), section 3 (message elements), and
// for the alternative frequency codes the RDS standard (IEC 62106 / EN 50067, "AF code tables").
// An element starts with its code (MEC). The elements of a fixed length carry no length byte; the others a
// message element length (MEL) that counts the bytes after it:
//   PI 0x01, PS 0x02, TA/TP 0x03, DI 0x04, MS 0x05, PIN 0x06, PTY 0x07, PTYN 0x3E: MEC DSN PSN data (fixed);
//   RT 0x0A: MEC DSN PSN MEL [configuration, up to 64 characters] (MEL 0: clear the radio text);
//   AF 0x13, request 0x17: MEC MEL data (AF: DSN PSN LSN(2 bytes) AF codes);
//   communication mode 0x2C, RDS on/off 0x1E: MEC and one byte;
//   message acknowledgement 0x18 (sent by the encoder): MEC, the code and, for a negative one, the SQC of
//   the frame it answers.
// An element of any other code cannot be measured, so what follows it in the field is not read.
#pragma once

#include "shared/UecpFrame.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <cstdint>

namespace Uecp {

namespace Mec {
inline constexpr uint8_t Pi = 0x01, Ps = 0x02, TaTp = 0x03, Di = 0x04, Ms = 0x05, Pin = 0x06, Pty = 0x07,
                         Rt = 0x0A, Af = 0x13, Request = 0x17, Acknowledgement = 0x18, RdsOnOff = 0x1E,
                         CommunicationMode = 0x2C, Ptyn = 0x3E;
}

// The codes of the message acknowledgement (MEC 0x18).
enum class AckCode : uint8_t {
    Ok = 0,
    CrcError = 1,
    NotReceivedCompletely = 2,
    MessageUnknown = 3,
    DsnError = 4,
    PsnError = 5,
    OutOfRange = 6,
    ElementLengthError = 7,
    FieldLengthError = 8,
};

// What a sender asked with the communication mode element (0x2C); unidirectional until it asks.
enum class CommunicationMode : uint8_t { Unidirectional = 0, RequestedResponse = 1, SpontaneousResponse = 2 };

enum class ElementKind { Pi, Ps, TaTp, Di, Ms, Pty, Rt, Af, CommunicationMode, Unsupported, Malformed };

struct RadioText
{
    // MEL 0: the radio text is cleared.
    bool clear = false;
    // The configuration byte as sent: bit 0 the A/B flag toggle, bits 1-4 the number of transmissions
    // (0: no limit), bits 5-6 the buffer configuration (0: replace the buffer, 1: add to the cyclic buffer).
    uint8_t configuration = 0;
    QByteArray text;
    bool toggleAb() const { return configuration & 0x01; }
    int transmissions() const { return (configuration >> 1) & 0x0F; }
    int bufferConfiguration() const { return (configuration >> 5) & 0x03; }
};

struct AlternativeFrequencies
{
    uint16_t locationSubNumber = 0;
    // The FM frequencies in MHz (87.6 to 107.9), in the order sent, each once.
    QList<double> megahertz;
    // Codes not carried on: the method A count codes, filler and unassigned codes, and the LF/MF frequencies
    // (the code 250 and the frequency after it: this encoder sends FM frequencies only).
    int countCodes = 0;
    int otherCodes = 0;
    int lfMfSkipped = 0;
};

// One message element. Only an element whose ack is Ok holds a value to carry on; its kind says which field.
struct Element
{
    ElementKind kind = ElementKind::Malformed;
    uint8_t mec = 0;
    uint8_t dsn = 0;
    uint8_t psn = 0;
    AckCode ack = AckCode::Ok;
    uint16_t pi = 0;
    QByteArray ps; // 8 characters in the RDS character set, as sent
    bool ta = false, tp = false;
    uint8_t di = 0; // d0..d3 in bits 0..3
    bool music = false;
    uint8_t pty = 0;
    RadioText rt;
    AlternativeFrequencies af;
    CommunicationMode mode = CommunicationMode::Unidirectional;
};

// The elements of a message field, in order. After an element that cannot be measured (an unknown code, a
// length past the field's end) nothing more is read: it is the last one, Unsupported or Malformed.
QList<Element> Split(QByteArrayView field);

// The acknowledgement of a frame: the first element's code that is not Ok, or Ok.
AckCode FrameAck(const QList<Element> &elements);
// The acknowledgement code of a frame the decoders dropped.
AckCode DropAck(Drop drop);
// Whether the sender's communication mode wants this acknowledgement: unidirectional never; requested
// response the negative ones; spontaneous response every one.
bool AckWanted(CommunicationMode mode, AckCode code);
// The message field of the acknowledgement: MEC 0x18 and the code; a negative one (any code but Ok) then
// the sequence counter of the frame it answers, so that the sender knows which to send again.
QByteArray AckMessage(AckCode code, uint8_t sequence);
// The acknowledgement frame from this encoder's addresses for the frame with `sequence`, stuffed; the frame
// carries that sequence counter too.
QByteArray AckFrame(uint16_t site, uint8_t encoder, uint8_t sequence, AckCode code);

} // namespace Uecp
