// SPDX-License-Identifier: GPL-3.0-or-later
// The ASCII command set that hardware RDS encoders and playout systems share, without the socket. Nothing
// here acts on the program: the caller feeds a client's bytes to a LineSplitter, checks each line with
// Parse, carries out the request and writes the answer.
//
// Lines. One command is one line, ending in CR, LF or CR LF; an empty line is no line. A line over
// MaxLine bytes is answered `-` once and skipped to its end: a client's splitter never holds more.
//
// Commands. "NAME=value" sets, "NAME?" asks; the name in any letter case. A command reaches a row of the
// command-field table (shared/CommandFields.h), its value checked by that row's kind and range as the
// command socket's is, or one of two targets the table has no row for (Commands below):
//   TEXT=, RT1=, RT=           the "rt" row, the radio text and its "Send RT"; dynamic switch "drt"
//   DPS=, DPS1=, PS_SCROLL=    Target::ScrollingPs, the scrolling PS panel's text and its "Send PS" (the
//                              table's "dps" is the "Enable DPS" box, not a text); dynamic switch "dps"
//   PS=, PI=, PTY=, TP=, TA=, MS=, DI=, CT=   the rows "ps", "pi", "pty", "tp", "ta", "ms", "di", "ct"
//   AF=                        Target::Af, the AF panel's list and its "Send AF"
//   PI?, PS?, RT?, TEXT?, PTY?, TP?, TA?, MS?, DI?   the row's encoder command last written
// A text command's dynamic switch decides where it goes: while the switch is on, the caller hands
// `given` to TitleField as a pushed now-playing title (the station's tags and templates apply); while it
// is off, it sends `text` as the page's "Send RT" or scrolling "Send PS" would.
//
// Values. PI: 1 to 4 hexadecimal digits (shared/PiText.h). PTY, DI, TP, TA, MS (1 music), CT: decimal
// digits within the row's range. AF: up to AfCount frequencies in MHz ("87.6", "101", "98.50") from 87.6
// to 107.9, separated by commas with spaces around each allowed; empty clears the list. Texts: their
// bytes read as UTF-8 when they are valid UTF-8, otherwise in the input code page, control characters
// as spaces; then into the encoder's code page as every other text (shared/Codepage.h), cut to the
// target's length. A text not carried as given (a letter in its nearest form, "?" or dropped; or cut)
// is done in part.
//
// Answers. One character and CR LF: `+` done, `!` unknown command, `-` invalid argument (nothing done),
// `/` done in part; the caller also answers `/` for what it keeps until the link is back, and never `+`
// for what did not go out. A query is answered "NAME=value" and CR LF.
#pragma once

#include "shared/CommandFields.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace AsciiCommands {

using CommandProtocol::Field;
using CommandProtocol::FieldNamed;

// The longest line, without its end.
inline constexpr qsizetype MaxLine = 1024;

// One line, without its end; or, for a line over MaxLine, the notice that it is refused (`tooLong`, no
// bytes), given once as its byte MaxLine + 1 comes.
struct Line
{
    QByteArray bytes;
    bool tooLong = false;
};

// Cuts one client's bytes into lines as they arrive. CR LF is one end also when the CR ends one piece and
// the LF starts the next (the empty line between them is no line).
class LineSplitter
{
  public:
    // Takes bytes from the front of `bytes` up to the first line finished, and gives it; with none
    // finished, takes them all and gives nothing. A caller may stop between lines and come back with the
    // rest.
    std::optional<Line> next(QByteArrayView &bytes);
    // The bytes held of an unfinished line: at most MaxLine.
    qsizetype held() const { return m_line.size(); }

  private:
    // Adds the part of a line to what is held; false when the line goes over MaxLine.
    bool hold(QByteArrayView part);

    QByteArray m_line;
    // In a line over MaxLine: skipping to its end.
    bool m_skipping = false;
};

// What a command reaches: a row of the field table, the scrolling PS's text, or the AF list.
enum class Target : uint8_t { Field, ScrollingPs, Af };

struct CommandRow
{
    // Upper case, as a query's answer writes it.
    const char *name;
    Target target;
    // Target::Field: the row it sets or asks.
    Field field;
    // A text command's dynamic switch ("drt" or "dps").
    std::optional<Field> dynamic;
    // It is also a query ("NAME?").
    bool asked;
};

inline constexpr CommandRow Commands[] = {
    {"TEXT", Target::Field, FieldNamed("rt"), FieldNamed("drt"), true},
    {"RT1", Target::Field, FieldNamed("rt"), FieldNamed("drt"), false},
    {"RT", Target::Field, FieldNamed("rt"), FieldNamed("drt"), true},
    {"DPS", Target::ScrollingPs, Field(0), FieldNamed("dps"), false},
    {"DPS1", Target::ScrollingPs, Field(0), FieldNamed("dps"), false},
    {"PS_SCROLL", Target::ScrollingPs, Field(0), FieldNamed("dps"), false},
    {"PS", Target::Field, FieldNamed("ps"), std::nullopt, true},
    {"PI", Target::Field, FieldNamed("pi"), std::nullopt, true},
    {"PTY", Target::Field, FieldNamed("pty"), std::nullopt, true},
    {"TP", Target::Field, FieldNamed("tp"), std::nullopt, true},
    {"TA", Target::Field, FieldNamed("ta"), std::nullopt, true},
    {"MS", Target::Field, FieldNamed("ms"), std::nullopt, true},
    {"DI", Target::Field, FieldNamed("di"), std::nullopt, true},
    {"CT", Target::Field, FieldNamed("ct"), std::nullopt, false},
    {"AF", Target::Af, Field(0), std::nullopt, false},
};

// Where a text command's text goes while its dynamic switch is on.
inline constexpr Field TitleField = FieldNamed("now-playing");
// The longest text of the scrolling PS (of its longest model, as the scrolling PS panel takes it), and
// the most frequencies of an AF list.
inline constexpr int32_t ScrollingPsLength = 56, AfCount = 6;

// The setting "Input code page": how a text that is not valid UTF-8 is read. The names in enum order.
enum class InputCodepage : uint8_t { Windows1252, Windows1251, Latin1 };
inline constexpr const char *InputCodepageNames[] = {"Windows-1252", "Windows-1251", "ISO-8859-1"};

// The answer to one line.
enum class Answer : char { Done = '+', Unknown = '!', Invalid = '-', InPart = '/' };

struct Request
{
    // The command's row in Commands.
    const CommandRow *command = nullptr;
    // "NAME?": the caller answers with QueryAnswer and the row's value last written to the encoder.
    bool query = false;
    // A text (Pi, Text and the scrolling PS): in the encoder's code page, cut to its length (the PI as
    // given).
    QByteArray text;
    // A text as it was read, control characters as spaces and not cut: the now-playing title.
    QString given;
    // The number of an Integer, Flag or MusicSpeech row (1 music, 0 speech), and the PI's code.
    int32_t number = 0;
    // Target::Af: the AF codes (1 for 87.6 MHz to 204 for 107.9 MHz) in the order given; empty clears.
    QList<uint8_t> af;
    // `text` is not the text as given: a character took its nearest form, or "?", or went (`replaced`);
    // the text was longer than its target takes (`cut`).
    bool replaced = false, cut = false;
};

struct Parsed
{
    Request request;
    // Done, or InPart (`replaced` or `cut`, for the text sent to its field or the scrolling PS), for a
    // good request; Unknown or Invalid for a refusal.
    Answer answer = Answer::Done;
    bool ok() const { return answer == Answer::Done || answer == Answer::InPart; }
};

// Checks one line, without its end.
Parsed Parse(QByteArrayView line, InputCodepage codepage = InputCodepage::Windows1252);

// A text's bytes read: UTF-8 when they are valid UTF-8, else the code page's; control characters
// (below 0x20, 0x7F and 0x80 to 0x9F) as spaces.
QString DecodeText(QByteArrayView bytes, InputCodepage codepage);

// The answer and CR LF: "+\r\n".
QByteArray AnswerLine(Answer answer);
// A query's answer: "NAME=value" and CR LF, with control bytes of `value` as spaces.
QByteArray QueryAnswer(const Request &query, QByteArrayView value);

} // namespace AsciiCommands
