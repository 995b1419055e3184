// SPDX-License-Identifier: GPL-3.0-or-later
// The ASCII command set that hardware RDS encoders and playout systems share, without the socket: the
// bytes a client sends cut into lines, one line checked into a request or refused, and the answers as
// bytes. One command is one line ("TEXT=Artist - Title", "pty=10", "PI?"), its name in any letter case.
// Nothing here acts on the program: a request names the row of the command-field table
// (shared/CommandFields.h) it sets or asks, checked by that row's kind and range, and the caller carries
// it out and answers.
//
// The commands (Commands below) and what they reach:
//   TEXT=, RT1=, RT=           the "rt" row ("Send RT"); its dynamic switch is "drt"
//   DPS=, DPS1=, PS_SCROLL=    Target::ScrollingPs, the scrolling PS panel's text and its "Send PS". The
//                              table has no row for it ("dps" is the "Enable DPS" box), so it is a target
//                              of its own; its dynamic switch is "dps"
//   PS=, PI=, PTY=, TP=, TA=, MS=, DI=, CT=   the rows "ps", "pi", "pty", "tp", "ta", "ms", "di", "ct"
//   AF=                        Target::Af, the AF panel's list and "Send AF" (no row either)
//   PI?, PS?, RT?, TEXT?, PTY?, TP?, TA?, MS?, DI?   a query of the row: its encoder command last written
// A text command carries its dynamic switch (`dynamic`): while that switch is on, the caller hands
// `given` to TitleField as a pushed now-playing title (the station's tags and templates apply); while it
// is off, it sends `text` as the page's "Send RT" or scrolling "Send PS" would.
//
// A text's bytes are UTF-8 when they are valid UTF-8, otherwise the input code page's; control
// characters become spaces; then the text goes into the encoder's code page as every other text
// (shared/Codepage.h), cut to its target's length.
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

// The answer of one command line: `+` done, `!` unknown command, `-` invalid argument (nothing done),
// `/` done in part (a text cut or with letters replaced, or kept until the link is back).
enum class Answer : char { Done = '+', Unknown = '!', Invalid = '-', InPart = '/' };

// What a command reaches: a row of the field table, the scrolling PS's text, or the AF list.
enum class Target : uint8_t { Field, ScrollingPs, Af };

// The setting "Input code page": how a line that is not valid UTF-8 is read. The names in enum order.
enum class InputCodepage : uint8_t { Windows1252, Windows1251, Latin1 };
inline constexpr const char *InputCodepageNames[] = {"Windows-1252", "Windows-1251", "ISO-8859-1"};

// The longest line, without its end; a longer one is answered Invalid and skipped to its end.
inline constexpr qsizetype MaxLine = 1024;
// The longest text of the scrolling PS (of its longest model), and the most frequencies of an AF list.
inline constexpr int32_t ScrollingPsLength = 56, AfCount = 6;
// Where a text command's text goes while its dynamic switch is on.
inline constexpr Field TitleField = FieldNamed("now-playing");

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
    // `text` is not the text as given: a character took its nearest form (or "?", or went), or it was cut.
    bool replaced = false, cut = false;
};

struct Parsed
{
    Request request;
    // Done or InPart (`replaced` or `cut`, as the text is sent to the field) for a good request; Unknown
    // or Invalid for a refusal.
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

// One line cut from a client's bytes, without its end; or, for a line over MaxLine, the notice that it
// is refused (`tooLong`, no bytes), once, as its MaxLine + 1st byte comes; the rest is skipped to its end.
struct Line
{
    QByteArray bytes;
    bool tooLong = false;
};

// Cuts the bytes of one client, as they arrive, into lines ending in CR, LF or CR LF. An empty line is no
// line, so CR LF is one end, also when the CR ends one piece and the LF starts the next. It holds at most
// MaxLine bytes.
class LineSplitter
{
  public:
    // Takes bytes from the front of `bytes` up to the first line finished, and gives it; with none
    // finished, takes them all and gives nothing. A caller may stop between lines and come back with the
    // rest.
    std::optional<Line> next(QByteArrayView &bytes);
    // The bytes held of an unfinished line.
    qsizetype held() const { return m_line.size(); }

  private:
    // Adds the part of a line to what is held; false when the line goes over MaxLine.
    bool hold(QByteArrayView part);

    QByteArray m_line;
    // In a line over MaxLine: skipping to its end.
    bool m_skipping = false;
};

} // namespace AsciiCommands
