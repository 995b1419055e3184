// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/Codepage.h"

#include "shared/Transliteration.h"

#include <QHash>
#include <QList>
#include <QStringDecoder>
#include <optional>

namespace {

// Unicode code points of the bytes 0x80 to 0xFF; 0xFFFD marks the one byte with no character.
const char16_t HighHalf[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

const QHash<char16_t, char> &reverseTable()
{
    static const QHash<char16_t, char> table = [] {
        QHash<char16_t, char> t;
        for (int i = 0; i < 128; ++i)
            if (HighHalf[i] != 0xFFFD) t.insert(HighHalf[i], char(0x80 + i));
        return t;
    }();
    return table;
}

// The byte of a character the code page has; 0 when it has none (NUL itself is byte 0 too, and is
// written as it is).
char codepageByte(char32_t c)
{
    if (c < 0x80) return char(c);
    return c > 0xFFFF ? 0 : reverseTable().value(char16_t(c), 0);
}

// A character that shows nothing of its own in a line of text, or a picture no single-byte code page
// has: the invisible format characters (zero-width space and joiner, byte-order mark, direction marks,
// tags) and the emoji with their modifiers. It goes rather than becoming "?".
bool isDroppable(char32_t c)
{
    if (QChar::category(c) == QChar::Other_Format) return true;
    return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2B00 && c <= 0x2BFF) ||
           c == 0x3030 || c == 0x303D || c == 0x3297 || c == 0x3299;
}

// A text that starts with a UTF-16 byte order mark, and its byte order.
std::optional<QStringDecoder::Encoding> utf16Order(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE")) return QStringDecoder::Utf16LE;
    if (bytes.startsWith("\xFE\xFF")) return QStringDecoder::Utf16BE;
    return std::nullopt;
}

char upperByte(unsigned char b)
{
    if (b >= 'a' && b <= 'z') return char(b - 32);
    if (b >= 0xE0) return char(b - 32);
    switch (b) {
    case 0xB8:
        return char(0xA8); // yo
    case 0xBA:
        return char(0xAA); // ukrainian ie
    case 0xBF:
        return char(0xAF); // yi
    case 0xB3:
        return char(0xB2); // byelorussian-ukrainian i
    case 0xB4:
        return char(0xA5); // ghe with upturn
    case 0xA2:
        return char(0xA1); // short u
    case 0xBC:
        return char(0xA3); // je
    case 0xBE:
        return char(0xBD); // dze
    case 0x9A:
        return char(0x8A); // lje
    case 0x9C:
        return char(0x8C); // nje
    case 0x9D:
        return char(0x8D); // kje
    case 0x9E:
        return char(0x8E); // tshe
    case 0x9F:
        return char(0x8F); // dzhe
    case 0x90:
        return char(0x80); // dje
    case 0x83:
        return char(0x81); // gje
    default:
        return char(b);
    }
}

} // namespace

QString FromCp1251(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        text[i] =
            b < 0x80 ? QChar(b) : QChar(HighHalf[b - 0x80] == 0xFFFD ? char16_t('?') : HighHalf[b - 0x80]);
    }
    return text;
}

QByteArray ToCp1251(const QString &text, bool *inexact)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        const char byte = codepageByte(c);
        if (byte || c == 0) {
            bytes.append(byte);
            continue;
        }
        if (inexact) *inexact = true;
        // A combining mark goes (the letter before it stands for both), and so does a variation selector.
        if (QChar::isMark(c)) continue;
        const QByteArray near = NearestSpelling(c, codepageByte);
        if (near.isEmpty() && isDroppable(c)) continue;
        bytes.append(near.isEmpty() ? QByteArray(1, '?') : near);
    }
    return bytes;
}

QByteArray FromForeignText(const QByteArray &bytes)
{
    if (const std::optional<QStringDecoder::Encoding> utf16 = utf16Order(bytes)) {
        QStringDecoder decoder(*utf16, QStringDecoder::Flag::Stateless);
        return ToCp1251(decoder.decode(bytes));
    }
    bool ascii = true;
    for (char b : bytes)
        if (static_cast<unsigned char>(b) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) return bytes;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError()) return bytes;
    return ToCp1251(text);
}

QByteArray OneLine(const QByteArray &text)
{
    QByteArray out = text;
    qsizetype to = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // CR LF is one line break, so one space.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        out[to++] = c < 0x20 || c == 0x7F ? ' ' : char(c);
    }
    out.truncate(to);
    return out;
}

QByteArray UpperCaseCp1251(const QByteArray &bytes)
{
    QByteArray out = bytes;
    for (char &b : out)
        b = upperByte(static_cast<unsigned char>(b));
    return out;
}
