// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/Transliteration.h"

#include <QChar>
#include <QList>
#include <QString>

namespace {

// Characters without a decomposition to a letter the code page has, and their nearest spelling. Only
// what the code page lacks: it has Cyrillic, « » „ “ ” ‘ ’ ‚ ‹ › – — … € ™ and more of its own.
struct Spelling
{
    char32_t character;
    const char *text;
};
constexpr Spelling Table[] = {
    {0x00A1, "!"},    {0x00B4, "'"},  {0x00BF, "?"},  {0x00C6, "AE"},   {0x00D0, "D"},  {0x00D7, "x"},
    {0x00D8, "O"},    {0x00DE, "Th"}, {0x00DF, "ss"}, {0x00E6, "ae"},   {0x00F0, "d"},  {0x00F8, "o"},
    {0x00FE, "th"},   {0x0110, "D"},  {0x0111, "d"},  {0x0126, "H"},    {0x0127, "h"},  {0x0131, "i"},
    {0x0141, "L"},    {0x0142, "l"},  {0x0152, "OE"}, {0x0153, "oe"},   {0x0166, "T"},  {0x0167, "t"},
    {0x0180, "b"},    {0x0189, "D"},  {0x0197, "I"},  {0x01B5, "Z"},    {0x01B6, "z"},  {0x01E4, "G"},
    {0x01E5, "g"},    {0x0248, "J"},  {0x0249, "j"},  {0x02B9, "'"},    {0x02BA, "\""}, {0x02BB, "'"},
    {0x02BC, "'"},    {0x02C6, "^"},  {0x02DC, "~"},  {0x1E9E, "SS"},   {0x2010, "-"},  {0x2012, "-"},
    {0x2015, "\x97"}, {0x201B, "'"},  {0x201F, "\""}, {0x2032, "'"},    {0x2033, "\""}, {0x2044, "/"},
    {0x2212, "-"},    {0x2215, "/"},  {0x2217, "*"},  {0x2219, "\xB7"}, {0x2236, ":"},  {0x223C, "~"},
    {0x2264, "<="},   {0x2265, ">="}, {0x2260, "!="},
};

const char *tableSpelling(char32_t character)
{
    for (const Spelling &s : Table)
        if (s.character == character) return s.text;
    return nullptr;
}

// One character of a decomposition: its own byte or its table spelling; empty when it has neither.
QByteArray piece(char32_t character, TCodepageByte represent)
{
    if (const char byte = represent(character)) return QByteArray(1, byte);
    if (const char *text = tableSpelling(character)) return QByteArray(text);
    return {};
}

} // namespace

QByteArray NearestSpelling(char32_t character, TCodepageByte represent)
{
    if (const char *text = tableSpelling(character)) return QByteArray(text);
    const QString decomposed = QString::fromUcs4(&character, 1).normalized(QString::NormalizationForm_KD);
    if (decomposed.size() == 1 && decomposed[0].unicode() == character) return {};
    QByteArray out;
    for (const char32_t part : decomposed.toUcs4()) {
        if (QChar::isMark(part)) continue;
        const QByteArray spelled = piece(part, represent);
        if (spelled.isEmpty()) return {};
        out += spelled;
    }
    // A spelling never grows a text: two bytes at most stand for one character.
    return out.size() <= 2 ? out : QByteArray();
}
