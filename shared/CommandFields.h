// SPDX-License-Identifier: GPL-3.0-or-later
// The fields the command socket sets, one row each: the protocol's checks, the command line's options and
// help, what the browser remote offers, the status' members and docs/command-protocol.md all read this
// table, and a field's row number is the command scheme's event that carries it to its page's input.
// Adding a field is one row here and the page input it reaches (CommandScheme::Event, wired in the main
// window). Plain C++ with no Qt: the launcher reads it too, with the C library alone.
#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>

namespace CommandProtocol {

// The request a field is set by: a "send" with "field", or a command of its own named as the field.
enum class Command { Status, Send, Dps, Drt, NowPlaying, Page };
// How a value is given and checked, and what the page's input takes (a text for Pi, Text and Title, in
// the program's code page; a number for the others).
enum class Kind : uint8_t {
    // A string of 1 to 4 hexadecimal digits (shared/PiText.h).
    Pi,
    // A string of at most `high` characters in the encoder's code page.
    Text,
    // A whole number from `low` to `high`.
    Integer,
    // A boolean: 1 or 0 to the page; "on" or "off" on the command line.
    Flag,
    // "M" (music, 1) or "S" (speech, 0).
    MusicSpeech,
    // Any string: the pushed now-playing title.
    Title,
    // One of PageNames: its index.
    Page,
};
// What the status answer shows of a field: nothing; the value of the last encoder command of it written
// (`encoder`, its two letters), with the same name and form in "pending" while kept for the link; or a
// member the command server builds itself (a setting, the dynamic texts, the now-playing title).
enum class Shown : uint8_t { No, OnAir, Own };

struct FieldRow
{
    const char *name;
    Command command;
    // The request's member that holds the value.
    const char *member;
    Kind kind;
    int32_t low, high;
    Shown shown;
    // The status' member (for Shown::OnAir and Shown::Own), and the encoder command's two letters (OnAir).
    const char *statusKey;
    const char *encoder;
    // Its place among quiven's own options (--ta ..., after --send; "--" and the name), 0 for --send only.
    int option;
    // Its place in what the browser remote offers (its page and the "field:" refusal), 0 when it does not.
    int remote;
    // What it does, as docs/command-protocol.md tells it.
    const char *help;
};

// The longest texts the page's fields take: the static PS and the radio text (of its longest model).
inline constexpr int32_t PsLength = 8, RtLength = 64;
// The pages "page" brings to the front, in the order of the main window's page buttons.
inline constexpr const char *PageNames[] = {"connection", "rds", "dynamic", "settings", "information"};
inline constexpr int32_t PageCount = int32_t(std::size(PageNames));

inline constexpr FieldRow Fields[] = {
    {"pi", Command::Send, "value", Kind::Pi, 0, 0, Shown::OnAir, "pi", "PI", 0, 0,
     "typed into the PI field and \"Send PI\" pressed"},
    {"ps", Command::Send, "value", Kind::Text, 0, PsLength, Shown::OnAir, "ps", "PS", 0, 3,
     "the static PS field and its \"Send PS\" (only for a model with a static PS)"},
    {"rt", Command::Send, "value", Kind::Text, 0, RtLength, Shown::OnAir, "rt", "RT", 0, 4,
     "the radio text field and \"Send RT\" (sent padded or cut to the model's length)"},
    {"pty", Command::Send, "value", Kind::Integer, 0, 31, Shown::OnAir, "pty", "PT", 0, 0,
     "picks the programme type and sends it"},
    {"di", Command::Send, "value", Kind::Integer, 0, 15, Shown::OnAir, "di", "DI", 0, 0,
     "sets the four decoder information boxes and sends DI once"},
    {"tp", Command::Send, "value", Kind::Flag, 0, 1, Shown::OnAir, "tp", "TP", 2, 2,
     "sets the TP box, which sends at once"},
    {"ta", Command::Send, "value", Kind::Flag, 0, 1, Shown::OnAir, "ta", "TA", 1, 1,
     "sets the TA box, which sends at once"},
    {"ct", Command::Send, "value", Kind::Flag, 0, 1, Shown::Own, "ct", nullptr, 0, 0, "sets \"Transmit CT\""},
    {"ms", Command::Send, "value", Kind::MusicSpeech, 0, 1, Shown::OnAir, "ms", "MS", 0, 0,
     "sets the M/S box, which sends at once"},
    {"dps", Command::Dps, "on", Kind::Flag, 0, 1, Shown::Own, "dps", nullptr, 3, 5,
     "ticks or clears \"Enable DPS\""},
    {"drt", Command::Drt, "on", Kind::Flag, 0, 1, Shown::Own, "drt", nullptr, 4, 6,
     "ticks or clears \"Enable DRT\""},
    {"now-playing", Command::NowPlaying, "title", Kind::Title, 0, 0, Shown::Own, "nowPlaying", nullptr, 5, 7,
     "the pushed title that \"%NPFile%\" shows"},
    {"page", Command::Page, "name", Kind::Page, 0, PageCount - 1, Shown::No, nullptr, nullptr, 6, 0,
     "brings the main window forward with that page in front"},
};
inline constexpr uint16_t FieldCount = uint16_t(std::size(Fields));

// A field: its row in Fields.
enum class Field : uint16_t {};

inline constexpr const FieldRow &RowOf(Field field)
{
    return Fields[uint16_t(field)];
}

// The field named `name` ("pi", "now-playing"); a name that is no field does not compile.
consteval Field FieldNamed(std::string_view name)
{
    for (uint16_t i = 0; i < FieldCount; ++i)
        if (name == Fields[i].name) return Field(i);
    throw "no such command field";
}

// The row number of the field named `name`, for a scheme's point enum.
consteval uint16_t FieldIndex(std::string_view name)
{
    return uint16_t(FieldNamed(name));
}

// The row of the field `name` that a "send" sets (`send`), or that a command of its own named as the field
// sets; null for none.
constexpr const FieldRow *FindField(std::string_view name, bool send)
{
    for (const FieldRow &row : Fields)
        if ((row.command == Command::Send) == send && name == row.name) return &row;
    return nullptr;
}

// Calls `visit` with each row that has a place in `column` (FieldRow::option or FieldRow::remote), in the
// order of their places.
template <class Visit> constexpr void InPlaceOrder(int FieldRow::*column, Visit visit)
{
    for (int place = 1; place <= int(FieldCount); ++place)
        for (const FieldRow &row : Fields)
            if (row.*column == place) visit(row);
}

} // namespace CommandProtocol
