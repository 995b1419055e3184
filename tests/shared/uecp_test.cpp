// SPDX-License-Identifier: GPL-3.0-or-later
// The UECP codec against frames built from the standard's description (support/UecpTestFrames.h).
#include "shared/UecpFrame.h"
#include "shared/UecpMessages.h"
#include "support/UecpTestFrames.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace UecpTestFrames;

namespace {

// All the decoder yields for `wire` fed in pieces of `piece` bytes (0: at once), then the end of input.
QList<Uecp::Decoded> FeedInPieces(const QByteArray &wire, qsizetype piece, Uecp::StreamDecoder &decoder)
{
    QList<Uecp::Decoded> out;
    if (piece == 0) {
        out = decoder.feed(wire);
    } else {
        for (qsizetype at = 0; at < wire.size(); at += piece)
            out.append(decoder.feed(QByteArrayView(wire).sliced(at, qMin(piece, wire.size() - at))));
    }
    out.append(decoder.finish());
    return out;
}

// The first SQC whose frame has a byte to stuff in its CRC.
int SequenceWithStuffedCrc(int site, int encoder, const QByteArray &message)
{
    for (int sqc = 0; sqc < 256; ++sqc) {
        const uint16_t crc = Crc(Head(site, encoder, sqc, message));
        if ((crc >> 8) >= 0xFD || (crc & 0xFF) >= 0xFD) return sqc;
    }
    return -1;
}

} // namespace

// The standard's CRC is the CCITT polynomial preset to 0xFFFF, not reflected, inverted at the end. Published
// check value of that CRC without the inversion over the ASCII bytes "123456789": 0x29B1 (the CRC catalogue's
// CRC-16/IBM-3740, "CRC-CCITT" with init 0xFFFF; also the worked example of CODESYS's CAA Memory library,
// CRC16_generic('123456789', 16#1021, init 16#FFFF) = 16#29B1). Inverted: 0xD64E (CRC-16/GENIBUS).
TEST(UecpCrc, MatchesThePublishedCheckValue)
{
    const QByteArray check("123456789");
    EXPECT_EQ(Crc(check), uint16_t(~0x29B1));
    EXPECT_EQ(Uecp::Crc(check), 0xD64E);
    // And the two computations agree on frame heads.
    for (int sqc : {0, 1, 0x7F, 0xFD, 0xFF})
        EXPECT_EQ(Uecp::Crc(Head(5, 3, sqc, Pi(0xD3C2))), Crc(Head(5, 3, sqc, Pi(0xD3C2))));
}

// Whole frames as published, CRC included: the replies of an encoder (a positive acknowledgement, and the
// answer to a request for the data set) in the test suite of the public UECP library python-uecp
// (tests/test_frames.py: "fe 00 00 2a 02 18 00 4a b0 ff", "fe 00 00 c5 02 18 00 1a b4 ff",
// "fe 00 00 2b 02 1c 02 d0 82 ff", "fe 00 00 c6 02 1c 02 6d ee ff"), and the empty frame encoded there
// ("fe 00 00 00 00 7b 3f ff"; with SQC 0xFE, stuffed: "fe 00 00 fd 01 00 4b f1 ff").
TEST(UecpCrc, PublishedFramesDecodeAndAreBuiltAlike)
{
    struct Case
    {
        const char *wire;
        int sqc;
        QByteArray message;
    };
    const Case cases[] = {
        {"fe00002a0218004ab0ff", 0x2A, Ack(0, 0)},
        {"fe0000c50218001ab4ff", 0xC5, Ack(0, 0)},
        {"fe00002b021c02d082ff", 0x2B, Bytes({0x1C, 0x02})},
        {"fe0000c6021c026deeff", 0xC6, Bytes({0x1C, 0x02})},
        {"fe000000007b3fff", 0x00, QByteArray()},
        {"fe0000fd01004bf1ff", 0xFE, QByteArray()},
    };
    for (const Case &c : cases) {
        const QByteArray wire = QByteArray::fromHex(c.wire);
        EXPECT_EQ(Frame(0, 0, c.sqc, c.message).toHex(), wire.toHex());
        EXPECT_EQ(Uecp::Encode({0, 0, uint8_t(c.sqc), c.message}).toHex(), wire.toHex());
        const QList<Uecp::Decoded> all = Uecp::DecodeDatagram(wire);
        ASSERT_EQ(all.size(), 1) << c.wire;
        EXPECT_TRUE(all[0].ok()) << c.wire;
        EXPECT_EQ(all[0].frame.message, c.message) << c.wire;
    }
    EXPECT_EQ(Uecp::AckFrame(0, 0, 0x2A, Uecp::AckCode::Ok).toHex(), QByteArray("fe00002a0218004ab0ff"));
}

struct FrameCase
{
    const char *name;
    int site;
    int encoder;
    int sqc; // -1: one whose CRC holds a byte to stuff
    QByteArray message;
    QByteArray mustHold; // stuffed bytes the wire must show
};

class UecpFrames : public ::testing::TestWithParam<FrameCase>
{
  protected:
    QByteArray wire() const { return Frame(site(), GetParam().encoder, sqc(), GetParam().message); }
    int site() const { return GetParam().site; }
    int sqc() const
    {
        return GetParam().sqc >= 0
                   ? GetParam().sqc
                   : SequenceWithStuffedCrc(GetParam().site, GetParam().encoder, GetParam().message);
    }
    void expectFrame(const Uecp::Decoded &decoded) const
    {
        ASSERT_TRUE(decoded.ok()) << int(decoded.drop);
        EXPECT_EQ(decoded.frame.site, site());
        EXPECT_EQ(decoded.frame.encoder, GetParam().encoder);
        EXPECT_EQ(decoded.frame.sequence, sqc());
        EXPECT_EQ(decoded.frame.message, GetParam().message);
    }
};

TEST_P(UecpFrames, EncoderWritesWhatTheStandardDescribes)
{
    ASSERT_GE(sqc(), 0);
    const Uecp::Frame frame{uint16_t(site()), uint8_t(GetParam().encoder), uint8_t(sqc()),
                            GetParam().message};
    EXPECT_EQ(Uecp::Encode(frame).toHex(' '), wire().toHex(' '));
    EXPECT_TRUE(wire().contains(GetParam().mustHold)) << wire().toHex(' ').constData();
    // Between STA and STP no start or stop byte.
    const QByteArray inner = wire().mid(1, wire().size() - 2);
    EXPECT_FALSE(inner.contains(char(0xFE)) || inner.contains(char(0xFF)));
}

TEST_P(UecpFrames, DecodedWholeCutInTwoAndByteByByte)
{
    const QByteArray bytes = wire();
    {
        Uecp::StreamDecoder decoder;
        const QList<Uecp::Decoded> all = FeedInPieces(bytes, 0, decoder);
        ASSERT_EQ(all.size(), 1);
        expectFrame(all[0]);
    }
    for (qsizetype cut = 1; cut < bytes.size(); ++cut) {
        Uecp::StreamDecoder decoder;
        QList<Uecp::Decoded> all = decoder.feed(bytes.left(cut));
        EXPECT_TRUE(all.isEmpty()) << "cut at " << cut;
        all.append(decoder.feed(bytes.mid(cut)));
        ASSERT_EQ(all.size(), 1) << "cut at " << cut;
        expectFrame(all[0]);
    }
    Uecp::StreamDecoder decoder;
    const QList<Uecp::Decoded> single = FeedInPieces(bytes, 1, decoder);
    ASSERT_EQ(single.size(), 1);
    expectFrame(single[0]);
    EXPECT_EQ(decoder.frames(), 1);
}

TEST_P(UecpFrames, DecodedFromADatagram)
{
    const QList<Uecp::Decoded> all = Uecp::DecodeDatagram(wire());
    ASSERT_EQ(all.size(), 1);
    expectFrame(all[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UecpFrames,
    ::testing::Values(
        FrameCase{"Plain", 1, 2, 3, Pi(0x1234), Bytes({0x00, 0x42})},
        FrameCase{"EmptyMessage", 0, 0, 0, QByteArray(), Bytes({0xFE, 0x00, 0x00, 0x00, 0x00})},
        // ADD 0xFFFF and 0xFFFD: site 1023 with encoder 63 and 61.
        FrameCase{"StopBytesInTheAddress", 1023, 63, 1, Pi(0x1234), Bytes({0xFE, 0xFD, 0x02, 0xFD, 0x02})},
        FrameCase{"EscapeInTheAddress", 1023, 61, 1, Pi(0x1234), Bytes({0xFE, 0xFD, 0x02, 0xFD, 0x00})},
        // ADD 0xFE01: site 1016, encoder 1.
        FrameCase{"StartByteInTheAddress", 1016, 1, 1, Pi(0x1234), Bytes({0xFE, 0xFD, 0x01, 0x01})},
        FrameCase{"AllThreeInTheData", 1, 1, 9, Ps(Bytes({0xFD, 0xFE, 0xFF, 'A', 'B', 'C', 'D', 'E'})),
                  Bytes({0xFD, 0x00, 0xFD, 0x01, 0xFD, 0x02, 'A'})},
        FrameCase{"SequenceCounterStuffed", 2, 2, 0xFE, Ms(true), Bytes({0xFD, 0x01, 0x04})},
        FrameCase{"CrcStuffed", 3, 4, -1, Pty(10), Bytes({0xFD})},
        FrameCase{"LongestMessage", 7, 9, 200, QByteArray(255, char(0xFF)), Bytes({0xFD, 0x02, 0xFD, 0x02})}),
    [](const ::testing::TestParamInfo<FrameCase> &param) { return std::string(param.param.name); });

TEST(UecpStream, GarbageBetweenFramesIsSkipped)
{
    const QByteArray wire = QByteArray("noise") + Frame(1, 1, 1, Pty(3)) + Bytes({0x00, 0xFD, 0x02, 0xFF}) +
                            Frame(1, 1, 2, Pty(4)) + "tail";
    Uecp::StreamDecoder decoder;
    const QList<Uecp::Decoded> all = FeedInPieces(wire, 3, decoder);
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].frame.sequence, 1);
    EXPECT_EQ(all[1].frame.sequence, 2);
    EXPECT_EQ(decoder.skipped(), 5 + 4 + 4);
    EXPECT_EQ(decoder.frames(), 2);
}

struct DropCase
{
    const char *name;
    QByteArray wire;
    Uecp::Drop drop;
    bool headerKnown;
};

class UecpDrops : public ::testing::TestWithParam<DropCase>
{
};

TEST_P(UecpDrops, DroppedCountedAndTheNextFrameStillRead)
{
    const QByteArray next = Frame(4, 5, 77, Ms(false));
    Uecp::StreamDecoder decoder;
    const QList<Uecp::Decoded> all = FeedInPieces(GetParam().wire + next, 1, decoder);
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].drop, GetParam().drop);
    EXPECT_EQ(all[0].headerKnown, GetParam().headerKnown);
    EXPECT_TRUE(all[1].ok());
    EXPECT_EQ(all[1].frame.sequence, 77);
    EXPECT_EQ(decoder.dropped(GetParam().drop), 1);
    EXPECT_EQ(decoder.frames(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UecpDrops,
    ::testing::Values(
        DropCase{"BadCrc", Frame(1, 2, 3, Pi(0x1234), 0x0001), Uecp::Drop::BadCrc, true},
        DropCase{"BadCrcHighByte", Frame(1, 2, 3, Rt(false, 0, 0, "Hello"), 0x8000), Uecp::Drop::BadCrc,
                 true},
        // The CRC is right, the message field's length is not.
        DropCase{"LengthDisagrees", Frame(1, 2, 3, Pi(0x1234), 0, 4), Uecp::Drop::Malformed, true},
        DropCase{"TooShort", Bytes({0xFE, 0x00, 0x41, 0x01, 0xFF}), Uecp::Drop::Malformed, true},
        DropCase{"EmptyFrame", Bytes({0xFE, 0xFF}), Uecp::Drop::Malformed, false},
        DropCase{"BadEscape", Bytes({0xFE, 0x00, 0x41, 0xFD, 0x03, 0x00, 0xFF}), Uecp::Drop::Malformed,
                 false},
        DropCase{"EscapeBeforeStop", Bytes({0xFE, 0x00, 0x41, 0x01, 0xFD, 0xFF}), Uecp::Drop::Malformed,
                 true},
        // A start byte before the stop: the open frame lost its end.
        DropCase{"StopMissing", Frame(1, 2, 3, Pi(0x1234)).chopped(1), Uecp::Drop::Malformed, true},
        DropCase{"OverLong", Bytes({0xFE}) + QByteArray(600, 'A') + Bytes({0xFF}), Uecp::Drop::TooLong,
                 true}),
    [](const ::testing::TestParamInfo<DropCase> &param) { return std::string(param.param.name); });

TEST(UecpStream, AnEndlessFrameKeepsItsMemoryBounded)
{
    Uecp::StreamDecoder decoder;
    QList<Uecp::Decoded> all = decoder.feed(Bytes({0xFE}));
    for (int i = 0; i < 100000; ++i) {
        all.append(decoder.feed(Bytes({0xFD, 0x00})));
        ASSERT_LE(decoder.pending(), Uecp::MaxBodyLength);
    }
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0].drop, Uecp::Drop::TooLong);
    EXPECT_EQ(decoder.dropped(Uecp::Drop::TooLong), 1);
    // The longest frame the standard allows still goes through.
    EXPECT_EQ(decoder.feed(Frame(1, 1, 1, QByteArray(255, 'x'))).value(0).frame.message.size(), 255);
}

TEST(UecpDatagram, HoldsSeveralFramesAndAnUnendedOneIsMalformed)
{
    const QByteArray datagram =
        Frame(1, 1, 1, Pty(1)) + Frame(1, 1, 2, Pty(2)) + Frame(1, 1, 3, Pty(3)).left(6);
    const QList<Uecp::Decoded> all = Uecp::DecodeDatagram(datagram);
    ASSERT_EQ(all.size(), 3);
    EXPECT_TRUE(all[0].ok());
    EXPECT_TRUE(all[1].ok());
    EXPECT_EQ(all[1].frame.sequence, 2);
    EXPECT_EQ(all[2].drop, Uecp::Drop::Malformed);
}

TEST(UecpAddress, SiteAndEncoderAddressesWithTheGlobalZero)
{
    struct Case
    {
        int site, encoder;           // configured
        int frameSite, frameEncoder; // in the frame
        bool accepted;
    };
    const Case cases[] = {
        {0, 0, 513, 17, true}, // configured 0: any
        {5, 3, 5, 3, true},    // exact
        {5, 3, 0, 3, true},    // every site
        {5, 3, 5, 0, true},    // every encoder of site 5
        {5, 3, 0, 0, true},    // everyone
        {5, 3, 6, 3, false},   // another site
        {5, 3, 5, 4, false},   // another encoder
        {5, 0, 5, 44, true},   // any encoder of the configured site
        {5, 0, 7, 44, false},  //
        {0, 3, 900, 3, true},  // any site, this encoder
        {0, 3, 900, 2, false}, //
        {1023, 63, 1023, 63, true},
    };
    for (const Case &c : cases) {
        const Uecp::AddressFilter filter(uint16_t(c.site), uint8_t(c.encoder));
        const Uecp::Frame frame =
            Uecp::DecodeDatagram(Frame(c.frameSite, c.frameEncoder, 1, Pty(1))).value(0).frame;
        EXPECT_EQ(filter.accepts(frame), c.accepted)
            << c.site << "/" << c.encoder << " frame " << c.frameSite << "/" << c.frameEncoder;
    }
}

TEST(UecpElements, EachCarriedElementDecoded)
{
    using Uecp::ElementKind;
    const QByteArray field = Pi(0xD3C2, 1, 2) + Ps("RADIO 5 ", 0, 3) + TaTp(true, false) + TaTp(false, true) +
                             Di(0x09) + Ms(true) + Ms(false) + Pty(31) +
                             Rt(true, 3, 0, "Artist - Title", 255, 0) + Rt(false, 0, 1, "Added") + RtClear() +
                             CommunicationMode(2);
    const QList<Uecp::Element> elements = Uecp::Split(field);
    ASSERT_EQ(elements.size(), 12);
    for (const Uecp::Element &element : elements)
        EXPECT_EQ(element.ack, Uecp::AckCode::Ok) << int(element.mec);
    EXPECT_EQ(elements[0].kind, ElementKind::Pi);
    EXPECT_EQ(elements[0].pi, 0xD3C2);
    EXPECT_EQ(elements[0].dsn, 1);
    EXPECT_EQ(elements[0].psn, 2);
    EXPECT_EQ(elements[1].kind, ElementKind::Ps);
    EXPECT_EQ(elements[1].ps, "RADIO 5 ");
    EXPECT_EQ(elements[1].psn, 3);
    EXPECT_TRUE(elements[2].ta && !elements[2].tp);
    EXPECT_TRUE(!elements[3].ta && elements[3].tp);
    EXPECT_EQ(elements[4].kind, ElementKind::Di);
    EXPECT_EQ(elements[4].di, 0x09);
    EXPECT_TRUE(elements[5].music);
    EXPECT_FALSE(elements[6].music);
    EXPECT_EQ(elements[7].pty, 31);
    const Uecp::RadioText &replace = elements[8].rt;
    EXPECT_EQ(elements[8].kind, ElementKind::Rt);
    EXPECT_EQ(elements[8].dsn, 255);
    EXPECT_EQ(replace.text, "Artist - Title");
    EXPECT_TRUE(replace.toggleAb());
    EXPECT_EQ(replace.transmissions(), 3);
    EXPECT_EQ(replace.bufferConfiguration(), 0);
    EXPECT_FALSE(replace.clear);
    EXPECT_EQ(elements[9].rt.text, "Added");
    EXPECT_EQ(elements[9].rt.bufferConfiguration(), 1);
    EXPECT_TRUE(elements[10].rt.clear);
    EXPECT_EQ(elements[11].kind, ElementKind::CommunicationMode);
    EXPECT_EQ(elements[11].mode, Uecp::CommunicationMode::SpontaneousResponse);
}

TEST(UecpElements, AlternativeFrequencies)
{
    struct Case
    {
        const char *name;
        QByteArray codes;
        QList<double> megahertz;
        int countCodes, otherCodes, lfMf;
    };
    const Case cases[] = {
        {"MethodA", Bytes({0xE3, 1, 204, 100}), {87.6, 107.9, 97.5}, 1, 0, 0},
        {"Filler", Bytes({0xE2, 50, 205}), {92.5}, 1, 1, 0},
        {"LfMfSkipped", Bytes({0xE4, 250, 16, 30, 250, 1}), {90.5}, 1, 0, 2},
        {"MethodBPairsOnce", Bytes({0xE5, 10, 20, 10, 30, 40, 10}), {88.5, 89.5, 90.5, 91.5}, 1, 0, 0},
        {"Unassigned", Bytes({0, 206, 223, 251, 255, 5}), {88.0}, 0, 5, 0},
        {"Empty", QByteArray(), {}, 0, 0, 0},
    };
    for (const Case &c : cases) {
        const QList<Uecp::Element> elements = Uecp::Split(Af(c.codes, 0, 1, 0x0123));
        ASSERT_EQ(elements.size(), 1) << c.name;
        const Uecp::Element &af = elements[0];
        EXPECT_EQ(af.kind, Uecp::ElementKind::Af) << c.name;
        EXPECT_EQ(af.psn, 1) << c.name;
        EXPECT_EQ(af.af.locationSubNumber, 0x0123) << c.name;
        EXPECT_EQ(af.af.megahertz, c.megahertz) << c.name;
        EXPECT_EQ(af.af.countCodes, c.countCodes) << c.name;
        EXPECT_EQ(af.af.otherCodes, c.otherCodes) << c.name;
        EXPECT_EQ(af.af.lfMfSkipped, c.lfMf) << c.name;
    }
}

TEST(UecpElements, UnsupportedAndMalformedReportedWithTheirCode)
{
    using Uecp::AckCode;
    using Uecp::ElementKind;
    struct Case
    {
        const char *name;
        QByteArray field;
        QList<ElementKind> kinds;
        AckCode frameAck;
        uint8_t reportedMec;
    };
    const QByteArray pin = Bytes({0x06, 0, 0, 0x12, 0x34});
    const Case cases[] = {
        // A known length: the element after it is still read.
        {"PinThenPty",
         pin + Pty(5),
         {ElementKind::Unsupported, ElementKind::Pty},
         AckCode::MessageUnknown,
         0x06},
        // An unknown code cannot be measured: nothing after it is read.
        {"UnknownStops",
         Pty(5) + Bytes({0x40, 1, 2, 3}) + Pty(6),
         {ElementKind::Pty, ElementKind::Unsupported},
         AckCode::MessageUnknown,
         0x40},
        {"PtyOutOfRange", Pty(32), {ElementKind::Malformed}, AckCode::OutOfRange, 0x07},
        {"Truncated", Ps("ABC"), {ElementKind::Malformed}, AckCode::ElementLengthError, 0x02},
        {"MelPastTheEnd",
         Rt(false, 0, 0, "Hello").chopped(2),
         {ElementKind::Malformed},
         AckCode::ElementLengthError,
         0x0A},
        {"RtOver64",
         Rt(false, 0, 0, QByteArray(65, 'x')) + Ms(true),
         {ElementKind::Malformed, ElementKind::Ms},
         AckCode::ElementLengthError,
         0x0A},
        {"BadMode", CommunicationMode(3), {ElementKind::Malformed}, AckCode::OutOfRange, 0x2C},
    };
    for (const Case &c : cases) {
        const QList<Uecp::Element> elements = Uecp::Split(c.field);
        QList<ElementKind> kinds;
        for (const Uecp::Element &element : elements)
            kinds.append(element.kind);
        EXPECT_EQ(kinds, c.kinds) << c.name;
        EXPECT_EQ(Uecp::FrameAck(elements), c.frameAck) << c.name;
        const auto failed = std::find_if(elements.begin(), elements.end(),
                                         [](const Uecp::Element &e) { return e.ack != AckCode::Ok; });
        ASSERT_NE(failed, elements.end()) << c.name;
        EXPECT_EQ(failed->mec, c.reportedMec) << c.name;
    }
}

TEST(UecpAcknowledgement, FrameAndWhenItIsSent)
{
    using Uecp::AckCode;
    using Uecp::CommunicationMode;
    // Read back with the stream decoder: MEC 0x18, the code and for a negative one the SQC it answers, in a
    // frame with the acknowledged SQC.
    const QList<Uecp::Decoded> all = Uecp::DecodeDatagram(Uecp::AckFrame(5, 3, 0xFE, AckCode::CrcError));
    ASSERT_EQ(all.size(), 1);
    ASSERT_TRUE(all[0].ok());
    EXPECT_EQ(all[0].frame.site, 5);
    EXPECT_EQ(all[0].frame.encoder, 3);
    EXPECT_EQ(all[0].frame.sequence, 0xFE);
    EXPECT_EQ(all[0].frame.message, Bytes({0x18, 0x01, 0xFE}));
    EXPECT_EQ(Uecp::AckFrame(5, 3, 0xFE, AckCode::CrcError), Frame(5, 3, 0xFE, Ack(1, 0xFE)));
    EXPECT_EQ(Uecp::AckFrame(5, 3, 0x07, AckCode::Ok), Frame(5, 3, 0x07, Ack(0, 0x07)));

    struct Case
    {
        CommunicationMode mode;
        AckCode code;
        bool sent;
    };
    const Case cases[] = {
        {CommunicationMode::Unidirectional, AckCode::Ok, false},
        {CommunicationMode::Unidirectional, AckCode::CrcError, false},
        {CommunicationMode::RequestedResponse, AckCode::Ok, false},
        {CommunicationMode::RequestedResponse, AckCode::MessageUnknown, true},
        {CommunicationMode::SpontaneousResponse, AckCode::Ok, true},
        {CommunicationMode::SpontaneousResponse, AckCode::OutOfRange, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Uecp::AckWanted(c.mode, c.code), c.sent) << int(c.mode) << " " << int(c.code);

    EXPECT_EQ(Uecp::DropAck(Uecp::Drop::BadCrc), AckCode::CrcError);
    EXPECT_EQ(Uecp::DropAck(Uecp::Drop::TooLong), AckCode::FieldLengthError);
    EXPECT_EQ(Uecp::DropAck(Uecp::Drop::Malformed), AckCode::NotReceivedCompletely);
}
