// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ExternalText.h"

#include "shared/Codepage.h"
#include "shared/RegularFile.h"

#include <QFile>

namespace {

// A text cut at the limit may end inside a UTF-8 sequence; those bytes go, so that the rest still reads
// as UTF-8.
void dropCutSequence(QByteArray &text)
{
    const qsizetype size = text.size();
    for (qsizetype back = 1; back <= 3 && back <= size; ++back) {
        const auto c = static_cast<unsigned char>(text[size - back]);
        if ((c & 0xC0) == 0x80) continue; // a continuation byte: look further back
        const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (length > back) text.chop(back);
        return;
    }
}

} // namespace

QByteArray JoinLinesCrLf(const QByteArray &text)
{
    const qsizetype size = text.size();
    // A lone CR or LF becomes two bytes, so the result is at most one byte longer for each.
    qsizetype ends = 0;
    for (const char c : text)
        ends += c == '\r' || c == '\n' ? 1 : 0;
    QByteArray out(size + ends, Qt::Uninitialized);
    char *to = out.data();
    for (qsizetype i = 0; i < size; ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            *to++ = c;
            continue;
        }
        if (c == '\r' && i + 1 < size && text[i + 1] == '\n') ++i;
        if (i + 1 < size) {
            *to++ = '\r';
            *to++ = '\n';
        }
    }
    out.truncate(to - out.constData());
    return out;
}

std::optional<QByteArray> ReadExternalText(const QString &path)
{
    if (path.isEmpty()) return std::nullopt;
    FileRead file = ReadRegularFile(QFile::encodeName(path), ExternalTextLimit, Oversize::Cut);
    if (file.outcome != FileRead::Read) return std::nullopt;
    QByteArray &bytes = file.bytes;
    if (bytes.size() == ExternalTextLimit) dropCutSequence(bytes);
    return JoinLinesCrLf(FromForeignText(bytes));
}
