// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes from a serial device server in telnet mode, and the text read from a port's target: the codec fed
// in pieces of the sizes the first byte picks takes out the same data and answers the same as fed the
// whole input at once; its answer grows at most with what came in; data encoded for binary transmission
// comes back as itself; a target that reads writes back as itself.
// Input: one byte for the piece size, then the bytes.
#include "FuzzInput.h"
#include "platform/PortTarget.h"
#include "platform/TelnetCodec.h"

namespace {

// A codec past the opening, with binary agreed both ways.
TelnetCodec BinaryCodec()
{
    TelnetCodec codec;
    QByteArray answer;
    codec.opening();
    codec.receive(QByteArray("\xFF\xFD\x00\xFF\xFB\x00", 6), answer);
    return codec;
}

void CheckTarget(const QByteArray &bytes)
{
    const PortTarget target = ParsePortTarget(QString::fromLatin1(bytes));
    if (target.kind == PortKind::None) return;
    const PortTarget again = ParsePortTarget(target.text());
    FuzzCheck(again.kind == target.kind && again.host == target.host && again.port == target.port &&
                  again.path == target.path,
              "a target reads back as itself");
    FuzzCheck(!target.isNetwork() || target.port > 0, "a network target has a port");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    const qsizetype piece = input.byte() % 32 + 1;
    const QByteArray bytes = input.rest();

    TelnetCodec pieces;
    TelnetCodec whole;
    QByteArray piecesAnswer;
    QByteArray piecesData;
    pieces.opening();
    whole.opening();
    for (qsizetype at = 0; at < bytes.size(); at += piece)
        piecesData += pieces.receive(bytes.mid(at, piece), piecesAnswer);
    QByteArray wholeAnswer;
    const QByteArray wholeData = whole.receive(bytes, wholeAnswer);
    FuzzCheck(piecesData == wholeData && piecesAnswer == wholeAnswer, "pieces and the whole agree");
    FuzzCheck(wholeData.size() <= bytes.size(), "no more data than bytes");
    FuzzCheck(wholeAnswer.size() <= bytes.size() + whole.lineSettings().size(),
              "the answer grows with the input");

    TelnetCodec binary = BinaryCodec();
    const QByteArray encoded = binary.encode(bytes);
    QByteArray answer;
    FuzzCheck(binary.receive(encoded, answer) == bytes && answer.isEmpty(), "binary data comes back");
    CheckTarget(bytes);
    return 0;
}
