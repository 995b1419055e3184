// SPDX-License-Identifier: GPL-3.0-or-later
// The ASCII command set of encoders and playout systems: the lines cut from a client's bytes, each line
// checked into a request for its row of the command-field table or refused, texts in either input form
// giving the same encoder bytes, and the answers.
#include "shared/AsciiCommands.h"

#include <QList>
#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace AsciiCommands;
using CommandProtocol::FieldNamed;

// A name in upper case, lower case, and with its letters' cases mixed.
QList<QByteArray> threeCases(const QByteArray &name)
{
    QByteArray mixed = name.toLower();
    for (qsizetype i = 0; i < mixed.size(); i += 2)
        if (mixed[i] >= 'a' && mixed[i] <= 'z') mixed[i] = char(mixed[i] - 'a' + 'A');
    return {name, name.toLower(), mixed};
}

TEST(AsciiCommands, EveryCommandReachesItsRowInAnyLetterCase)
{
    const struct
    {
        QByteArray name;
        Target target;
        std::optional<Field> field, dynamic;
        QByteArray value;
    } cases[] = {
        {"TEXT", Target::Field, FieldNamed("rt"), FieldNamed("drt"), "Artist - Title"},
        {"RT1", Target::Field, FieldNamed("rt"), FieldNamed("drt"), "Artist - Title"},
        {"RT", Target::Field, FieldNamed("rt"), FieldNamed("drt"), "Artist - Title"},
        {"DPS", Target::ScrollingPs, std::nullopt, FieldNamed("dps"), "Artist - Title"},
        {"DPS1", Target::ScrollingPs, std::nullopt, FieldNamed("dps"), "Artist - Title"},
        {"PS_SCROLL", Target::ScrollingPs, std::nullopt, FieldNamed("dps"), "Artist - Title"},
        {"PS", Target::Field, FieldNamed("ps"), std::nullopt, "RADIO"},
        {"PI", Target::Field, FieldNamed("pi"), std::nullopt, "D3C2"},
        {"PTY", Target::Field, FieldNamed("pty"), std::nullopt, "10"},
        {"TP", Target::Field, FieldNamed("tp"), std::nullopt, "1"},
        {"TA", Target::Field, FieldNamed("ta"), std::nullopt, "0"},
        {"MS", Target::Field, FieldNamed("ms"), std::nullopt, "1"},
        {"DI", Target::Field, FieldNamed("di"), std::nullopt, "9"},
        {"CT", Target::Field, FieldNamed("ct"), std::nullopt, "1"},
        {"AF", Target::Af, std::nullopt, std::nullopt, "87.6"},
    };
    for (const auto &c : cases)
        for (const QByteArray &name : threeCases(c.name)) {
            const Parsed parsed = Parse(name + '=' + c.value);
            ASSERT_EQ(parsed.answer, Answer::Done) << name.constData();
            const Request &request = parsed.request;
            EXPECT_FALSE(request.query);
            EXPECT_EQ(request.command->name, c.name);
            EXPECT_EQ(request.command->target, c.target) << name.constData();
            if (c.field) {
                EXPECT_EQ(request.command->field, *c.field) << name.constData();
            }
            EXPECT_EQ(request.command->dynamic, c.dynamic) << name.constData();
        }
}

TEST(AsciiCommands, QueriesAskTheRowsTheEncoderWasLastSent)
{
    const struct
    {
        QByteArray name;
        Field field;
    } cases[] = {
        {"PI", FieldNamed("pi")},   {"PS", FieldNamed("ps")},   {"RT", FieldNamed("rt")},
        {"TEXT", FieldNamed("rt")}, {"PTY", FieldNamed("pty")}, {"TP", FieldNamed("tp")},
        {"TA", FieldNamed("ta")},   {"MS", FieldNamed("ms")},   {"DI", FieldNamed("di")},
    };
    for (const auto &c : cases)
        for (const QByteArray &name : threeCases(c.name)) {
            const Parsed parsed = Parse(name + '?');
            ASSERT_EQ(parsed.answer, Answer::Done) << name.constData();
            EXPECT_TRUE(parsed.request.query);
            EXPECT_EQ(parsed.request.command->field, c.field) << name.constData();
            EXPECT_EQ(QueryAnswer(parsed.request, "7"), c.name + "=7\r\n");
        }
    // The value stays on one line whatever it holds.
    EXPECT_EQ(QueryAnswer(Parse("text?").request, "a\r\nb\x01"), "TEXT=a b \r\n");
}

TEST(AsciiCommands, WhatIsNoCommandIsUnknown)
{
    for (const QByteArray line :
         {"HELLO=1", "TEXT", "PI", "=1", "?", " PI=1", "PI =1", "PI? ", "PI?1", "RT1?", "DPS?", "CT?", "AF?",
          "PS_SCROLL?", "TEXT?=1", "RT2=x", "\xC3\x89T=1"}) {
        const Parsed parsed = Parse(line);
        EXPECT_EQ(parsed.answer, Answer::Unknown) << line.constData();
        EXPECT_FALSE(parsed.ok());
    }
}

TEST(AsciiCommands, ValuesAreCheckedAtTheEdgesOfTheirRange)
{
    const struct
    {
        QByteArray line;
        std::optional<int32_t> number; // nullopt: refused
    } cases[] = {
        {"PI=0", 0},     {"PI=FFFF", 0xFFFF}, {"PI=7c6", 0x07C6},
        {"PI=", {}},     {"PI=12345", {}},    {"PI=G", {}},
        {"PI= 1", {}},   {"PTY=0", 0},        {"PTY=31", 31},
        {"PTY=031", 31}, {"PTY=32", {}},      {"PTY=-1", {}},
        {"PTY=", {}},    {"PTY=1a", {}},      {"PTY= 5", {}},
        {"PTY=5 ", {}},  {"PTY=4.0", {}},     {"PTY=9999999999", {}},
        {"DI=0", 0},     {"DI=15", 15},       {"DI=16", {}},
        {"TP=0", 0},     {"TP=1", 1},         {"TP=2", {}},
        {"TP=on", {}},   {"TA=0", 0},         {"TA=1", 1},
        {"TA=2", {}},    {"MS=0", 0},         {"MS=1", 1},
        {"MS=M", {}},    {"MS=2", {}},        {"CT=0", 0},
        {"CT=1", 1},     {"CT=-0", {}},
    };
    for (const auto &c : cases) {
        const Parsed parsed = Parse(c.line);
        if (c.number) {
            EXPECT_EQ(parsed.answer, Answer::Done) << c.line.constData();
            EXPECT_EQ(parsed.request.number, *c.number) << c.line.constData();
        } else {
            EXPECT_EQ(parsed.answer, Answer::Invalid) << c.line.constData();
        }
    }
}

TEST(AsciiCommands, ATextLongerThanItsFieldIsCutAndDoneInPart)
{
    const struct
    {
        QByteArray name;
        int length;
    } cases[] = {{"PS", 8}, {"TEXT", 64}, {"RT1", 64}, {"RT", 64}, {"DPS", 56}, {"PS_SCROLL", 56}};
    for (const auto &c : cases)
        for (const int size : {0, c.length, c.length + 1, 200}) {
            const QByteArray value(size, 'x');
            const Parsed parsed = Parse(c.name + '=' + value);
            const bool cut = size > c.length;
            EXPECT_EQ(parsed.answer, cut ? Answer::InPart : Answer::Done) << c.name.constData() << size;
            EXPECT_EQ(parsed.request.cut, cut);
            EXPECT_EQ(parsed.request.text, value.left(c.length));
            // The now-playing title is the whole text.
            EXPECT_EQ(parsed.request.given, QString::fromLatin1(value));
        }
}

TEST(AsciiCommands, AnAfListHasUpToSixFrequenciesInTheBand)
{
    const struct
    {
        QByteArray value;
        std::optional<QList<uint8_t>> codes; // nullopt: refused
    } cases[] = {
        {"87.6,88,98.5,101.1,107.9,100.0", QList<uint8_t>{1, 5, 110, 136, 204, 125}},
        {"87.6,88,98.5,101.1,107.9,100.0,90.0", {}},
        {"", QList<uint8_t>{}},
        {"98.50", QList<uint8_t>{110}},
        {" 87.6 , 107.9", QList<uint8_t>{1, 204}},
        {"87.5", {}},
        {"108.0", {}},
        {"87.6;88.0", {}},
        {"87.6 88.0", {}},
        {"87.6,,88.0", {}},
        {"87.6,", {}},
        {",87.6", {}},
        {"87,6", {}},
        {"98.55", {}},
        {"98.", {}},
        {".5", {}},
        {"0098.5", {}},
        {"1e2", {}},
        {"abc", {}},
    };
    for (const auto &c : cases) {
        const Parsed parsed = Parse("AF=" + c.value);
        if (c.codes) {
            EXPECT_EQ(parsed.answer, Answer::Done) << c.value.constData();
            EXPECT_EQ(parsed.request.af, *c.codes) << c.value.constData();
        } else {
            EXPECT_EQ(parsed.answer, Answer::Invalid) << c.value.constData();
        }
    }
}

// The lines of `pieces` fed one after the other; a too long line as "<too long>".
QList<QByteArray> linesOf(const QList<QByteArray> &pieces)
{
    LineSplitter splitter;
    QList<QByteArray> lines;
    for (const QByteArray &piece : pieces) {
        QByteArrayView rest = piece;
        while (const std::optional<Line> line = splitter.next(rest))
            lines << (line->tooLong ? QByteArray("<too long>") : line->bytes);
        EXPECT_TRUE(rest.isEmpty());
        EXPECT_LE(splitter.held(), MaxLine);
    }
    return lines;
}

TEST(AsciiCommands, LinesEndInCrLfOrBothWhereverTheBytesAreCut)
{
    const QByteArray longest(MaxLine, 'a');
    const struct
    {
        QByteArray bytes;
        QList<QByteArray> lines;
    } cases[] = {
        {"PI=1\rPS=A\nPTY=2\r\nDI=3\n", {"PI=1", "PS=A", "PTY=2", "DI=3"}},
        {"\r\n\r\rTA=1\n\n\r\nTP=0", {"TA=1"}},
        {QByteArray("A\0B\r", 4), {QByteArray("A\0B", 3)}},
        {longest + "\r\n", {longest}},
        {longest + "b\r\nPI=1\n", {"<too long>", "PI=1"}},
        {longest + longest + "\nPI=1\r", {"<too long>", "PI=1"}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(linesOf({c.bytes}), c.lines);
        for (qsizetype at = 0; at <= c.bytes.size(); ++at)
            EXPECT_EQ(linesOf({c.bytes.first(at), c.bytes.sliced(at)}), c.lines) << "cut at " << at;
        QList<QByteArray> bytes;
        for (const char b : c.bytes)
            bytes << QByteArray(1, b);
        EXPECT_EQ(linesOf(bytes), c.lines) << "byte by byte";
    }
}

TEST(AsciiCommands, TheSplitterStopsAfterEachLine)
{
    LineSplitter splitter;
    QByteArrayView bytes("TA=1\nTP=0\nPI");
    EXPECT_EQ(splitter.next(bytes)->bytes, "TA=1");
    EXPECT_EQ(bytes, "TP=0\nPI");
    EXPECT_EQ(splitter.next(bytes)->bytes, "TP=0");
    EXPECT_FALSE(splitter.next(bytes));
    EXPECT_EQ(splitter.held(), 2);
}

TEST(AsciiCommands, ATextInItsCodePageAndInUtf8GivesTheSameEncoderBytes)
{
    const struct
    {
        InputCodepage codepage;
        QByteArray singleByte;
        const char *utf8;
        QByteArray encoder;
        bool replaced;
    } cases[] = {
        {InputCodepage::Windows1252, "Beyonc\xE9 \x96 D\xE9j\xE0 Vu \x80",
         "Beyonc\u00E9 \u2013 D\u00E9j\u00E0 Vu \u20AC", "Beyonce \x96 Deja Vu \x88", true},
        {InputCodepage::Windows1252,
         "\x93Stra\xDF"
         "e\x94 \x85",
         "\u201CStra\u00DFe\u201D \u2026", "\x93Strasse\x94 \x85", true},
        {InputCodepage::Windows1251, "\xCA\xE8\xED\xEE \xAB\xD5\xE8\xF2\xBB",
         "\u041A\u0438\u043D\u043E \u00AB\u0425\u0438\u0442\u00BB", "\xCA\xE8\xED\xEE \xAB\xD5\xE8\xF2\xBB",
         false},
        {InputCodepage::Latin1, "Caf\xE9 M\xFCller", "Caf\u00E9 M\u00FCller", "Cafe Muller", true},
    };
    for (const auto &c : cases)
        for (const QByteArray &line : {"TEXT=" + c.singleByte, "TEXT=" + QByteArray(c.utf8)}) {
            const Parsed parsed = Parse(line, c.codepage);
            EXPECT_EQ(parsed.request.text, c.encoder) << c.utf8;
            EXPECT_EQ(parsed.request.given, QString::fromUtf8(c.utf8));
            EXPECT_EQ(parsed.request.replaced, c.replaced) << c.utf8;
            EXPECT_EQ(parsed.answer, c.replaced ? Answer::InPart : Answer::Done);
        }
    // The default input code page is Windows-1252.
    EXPECT_EQ(Parse("PS=\xC0\xE9").request.given, QString::fromUtf16(u"\u00C0\u00E9"));
}

TEST(AsciiCommands, ControlBytesBecomeSpaces)
{
    const struct
    {
        InputCodepage codepage;
        QByteArray value;
        QByteArray encoder;
    } cases[] = {
        {InputCodepage::Windows1252,
         QByteArray("a\0b\x01"
                    "c\td\x1F"
                    "e\x7F",
                    10),
         "a b c d e "},
        // C1 controls: in UTF-8, in ISO-8859-1, and the bytes Windows-1252 leaves without a character.
        {InputCodepage::Windows1252,
         "a\xC2\x85"
         "b\xC2\x9F",
         "a b "},
        {InputCodepage::Latin1,
         "a\x85"
         "b\x9F"
         "c\xE9",
         "a b ce"},
        {InputCodepage::Windows1252,
         "a\x81"
         "b\x8D"
         "c\x8F"
         "d\x90"
         "e\x9D",
         "a b c d e "},
    };
    for (const auto &c : cases) {
        const Parsed parsed = Parse("RT=" + c.value, c.codepage);
        EXPECT_EQ(parsed.request.text, c.encoder);
    }
}

TEST(AsciiCommands, AnswersAreOneCharacterAndCrLf)
{
    EXPECT_EQ(AnswerLine(Answer::Done), "+\r\n");
    EXPECT_EQ(AnswerLine(Answer::Unknown), "!\r\n");
    EXPECT_EQ(AnswerLine(Answer::Invalid), "-\r\n");
    EXPECT_EQ(AnswerLine(Answer::InPart), "/\r\n");
}

} // namespace
