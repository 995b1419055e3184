// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiMultiStrPart.h"

#include "runtime/Read.h"

namespace {

// Takes the piece up to the next separator off the front of `rest` (the separator goes with it; with
// none left the piece is the whole rest).
QByteArray takePiece(QByteArray &rest, char separator)
{
    const qsizetype at = rest.indexOf(separator);
    QByteArray piece = at < 0 ? rest : rest.left(at);
    rest = at < 0 ? QByteArray() : rest.mid(at + 1);
    return piece;
}

} // namespace

THIMultiStrPart::THIMultiStrPart(uint16_t slotCount) : m_parts(slotCount) {}

void THIMultiStrPart::doSplit(TData &data, uint16_t)
{
    for (QByteArray &part : m_parts)
        part.clear();
    QByteArray rest = ReadString(data, dtText);
    if (Char.isEmpty() || !rest.contains(Char[0])) {
        ContinueWithString(data, onNotFound, rest);
        return;
    }
    const char separator = Char[0];
    for (int32_t i = 0; i < SkipCount && !rest.isEmpty(); ++i)
        takePiece(rest, separator);
    for (QByteArray &part : m_parts)
        part = takePiece(rest, separator);
    ContinueWithString(data, onRest, rest);
}

void THIMultiStrPart::getPart(TData &data, uint16_t index)
{
    SetString(data, index < m_parts.size() ? m_parts[index] : QByteArray());
}
