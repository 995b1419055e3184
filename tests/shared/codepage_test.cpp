// SPDX-License-Identifier: GPL-3.0-or-later
// Texts on the way to the encoder: Unicode to the single-byte code page with the nearest spelling of what
// the code page lacks, and one line per command.
#include "shared/Codepage.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

TEST(Codepage, CharactersTheCodePageLacksGetTheirNearestSpelling)
{
    const struct
    {
        const char16_t *text;
        QByteArray bytes;
    } cases[] = {
        {u"Café Müller", "Cafe Muller"},
        {u"Motörhead", "Motorhead"},
        {u"Straße", "Strasse"},
        {u"Ærø Øster Læsø", "AEro Oster Laeso"},
        {u"Łódź", "Lodz"},
        {u"Œuvre cœur", "OEuvre coeur"},
        {u"Ångström Ñandú Ça", "Angstrom Nandu Ca"},
        {u"Þór Ðan", "Thor Dan"},
        {u"ﬁne x²", "fine x2"},
        // Decomposed input: the base letter stays, the combining mark goes.
        {u"Cafe\u0301", "Cafe"},
        // What the code page has keeps its own byte: Cyrillic, quotes, dashes, ellipsis, euro, trade mark.
        {u"Кино «Хит» „x“ ‘y’ – — … € ™ №",
         "\xCA\xE8\xED\xEE \xAB\xD5\xE8\xF2\xBB \x84x\x93 \x91y\x92 \x96 \x97 \x85 "
         "\x88 \x99 \xB9"},
        {u"a‐b ‛c‟ 2′ −3", "a-b 'c\" 2' -3"},
        // No near letter: Greek, CJK (one "?" for each character).
        {u"αβ 音楽", "?? ??"},
        // Nothing to see: invisible format characters (zero-width space and joiner, byte-order mark,
        // direction marks and isolates, a tag) and variation selectors go; so do emoji, with their
        // skin tones, joiners and keycaps.
        {u"Zero\u200Bwidth\uFEFF \u200Eleft\u200F \u2066x\u2069 \U000E0041!", "Zerowidth left x !"},
        {u"Heart\u2764\uFE0F Star\u2B50 A\uFE0E", "Heart Star A"},
        {u"Song 🎵 by 👩🏽‍🎤 1️⃣ 🇩🇪", "Song  by  1 "},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(ToCp1251(text), c.bytes) << text.toStdString();
    }
}

TEST(Codepage, ACommandTextIsOneLine)
{
    const struct
    {
        QByteArray text;
        QByteArray line;
    } cases[] = {
        {"Hello\r\nPI0000\r\nSM\r\nTA1", "Hello PI0000 SM TA1"},
        {"Line one\nLine two\r", "Line one Line two "},
        {"a\r\rb", "a  b"},
        {QByteArray("A\0B\x01"
                    "C\tD\x1F"
                    "E\x7F"
                    "F",
                    11),
         "A B C D E F"},
        {"Caf\xE9 \xCF\xF0\xE8 \x98", "Caf\xE9 \xCF\xF0\xE8 \x98"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(OneLine(c.text), c.line) << c.text.toHex().constData();
}

} // namespace
