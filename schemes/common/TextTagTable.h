// SPDX-License-Identifier: GPL-3.0-or-later
// The tags a dynamic text may hold, in the order the "Information" page lists them, each with the page's
// description. A value tag says what replaces it and its turn in the order of replacement (TValueTags);
// the control tags are cut out of a PS text by FlagTags and PtyTags. The last two rows stand for a
// family of control tags and are not themselves tags: `members` names the family as the user guide does.
#pragma once

#include <span>

namespace TextTag {

// What a value tag is replaced by.
enum Value {
    None,             // a control tag
    Date,             // the date, in the text's own picture
    HourMinute,       // "HH:mm"
    HourMinuteSecond, // "HH:mm:ss"
    Temperature,      // the temperature text
    NowPlaying,       // the now-playing text
    DayName           // today's weekday name
};

struct Entry
{
    const char *tag; // as the page shows and copies it
    const char *description;
    Value value = None;
    int turn = -1;                 // a value tag's place in the order of replacement
    const char *members = nullptr; // a family's members, as the guide writes them, separated by blanks
};

std::span<const Entry> Entries();

} // namespace TextTag
