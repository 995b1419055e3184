// SPDX-License-Identifier: GPL-3.0-or-later
// UECP bytes from a TCP connection or a datagram: the stream decoder fed in pieces of the sizes the first
// byte picks finds the same frames and drops as the datagram decoder on the whole input; its memory stays
// within one frame; every good frame encodes back to itself; its message elements split within their limits.
// Input: one byte for the piece size, then the bytes.
#include "FuzzInput.h"
#include "shared/UecpFrame.h"
#include "shared/UecpMessages.h"

namespace {

bool Same(const Uecp::Decoded &a, const Uecp::Decoded &b)
{
    return a.drop == b.drop && a.headerKnown == b.headerKnown && a.frame.site == b.frame.site &&
           a.frame.encoder == b.frame.encoder && a.frame.sequence == b.frame.sequence &&
           a.frame.message == b.frame.message;
}

void CheckElements(const QByteArray &message)
{
    const QList<Uecp::Element> elements = Uecp::Split(message);
    FuzzCheck(elements.size() <= message.size(), "an element takes at least one byte");
    for (const Uecp::Element &element : elements) {
        if (element.ack != Uecp::AckCode::Ok) continue;
        FuzzCheck(element.kind != Uecp::ElementKind::Ps || element.ps.size() == 8, "a PS has 8 characters");
        FuzzCheck(element.rt.text.size() <= 64, "a radio text has at most 64 characters");
        FuzzCheck(element.pty <= 31, "a PTY is 0 to 31");
        for (const double mhz : element.af.megahertz)
            FuzzCheck(mhz >= 87.6 && mhz <= 107.9, "an AF is in the FM band");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    const qsizetype piece = input.byte() % 32 + 1;
    const QByteArray bytes = input.rest();

    Uecp::StreamDecoder decoder;
    QList<Uecp::Decoded> streamed;
    for (qsizetype at = 0; at < bytes.size(); at += piece) {
        streamed.append(decoder.feed(QByteArrayView(bytes).sliced(at, qMin(piece, bytes.size() - at))));
        FuzzCheck(decoder.pending() <= Uecp::MaxBodyLength, "memory within one frame");
    }
    streamed.append(decoder.finish());
    const QList<Uecp::Decoded> whole = Uecp::DecodeDatagram(bytes);

    FuzzCheck(streamed.size() == whole.size(), "pieces and the whole find as many frames");
    qint64 drops = 0;
    for (int kind = 1; kind < Uecp::DropKinds; ++kind)
        drops += decoder.dropped(Uecp::Drop(kind));
    FuzzCheck(decoder.frames() + drops == streamed.size(), "every frame counted");
    for (qsizetype i = 0; i < streamed.size(); ++i) {
        FuzzCheck(Same(streamed[i], whole[i]), "pieces and the whole agree");
        if (!streamed[i].ok()) continue;
        const Uecp::Frame &frame = streamed[i].frame;
        FuzzCheck(frame.message.size() <= Uecp::MaxMessageLength, "a message within the standard's length");
        const QList<Uecp::Decoded> again = Uecp::DecodeDatagram(Uecp::Encode(frame));
        FuzzCheck(again.size() == 1 && Same(again[0], streamed[i]), "a frame encodes back to itself");
        CheckElements(frame.message);
    }
    return 0;
}
