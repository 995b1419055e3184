// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/common/TextTagTable.h"

namespace TextTag {

namespace {
const Entry Table[] = {
    {"%Time1%", "Time in PS(RT) (hour:minute:seconds)", HourMinuteSecond, 2},
    {"%Time2%", "Time in PS(RT) (hour:minute)", HourMinute, 1},
    {"%Date%", "Date in PS(RT)", Date, 0},
    {"%Day%", "Day of the week in PS(RT)", DayName, 5},
    {"%Temp%", "Temperature in PS(RT)", Temperature, 3},
    {"%NPFile%", "Name of track in PS(RT)", NowPlaying, 4},
    {"<TA1>", "On TA from DPS Scheduler"},
    {"<TA0>", "Off TA from DPS Scheduler"},
    {"<TP1>", "On TP from DPS Scheduler"},
    {"<TP0>", "Off TP from DPS Scheduler"},
    {"<M/S0...1>", "Switches Music/Speech from DPS Scheduler", None, -1, "<M/S1> <M/S0>"},
    {"<PTY0-31>", "Change PTY from DPS Scheduler.For example:\r\n<PTY1> = News, <PTY2> = Affairs", None, -1,
     "<PTY0> <PTY31>"},
};
} // namespace

std::span<const Entry> Entries()
{
    return Table;
}

} // namespace TextTag
