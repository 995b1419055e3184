// SPDX-License-Identifier: GPL-3.0-or-later
// The tag sub-schemes of dynamic texts: value tags in PS and RT texts against a fixed clock, control tags
// cut out of PS texts with their change filters, and the weekday name.
#include "elements/hiTime.h"
#include "runtime/Clock.h"
#include "schemes/common/TextTagTable.h"
#include "schemes/dynamic/DayNameSelector.h"
#include "schemes/dynamic/FlagTags.h"
#include "schemes/dynamic/PtyTags.h"
#include "schemes/dynamic/ValueTagsPs.h"
#include "schemes/dynamic/ValueTagsRt.h"
#include "support/SubSchemeHarness.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using Texts = std::vector<QByteArray>;

class TextTags : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        SetHooksEnabled(true);
        // A Sunday afternoon.
        SetClockOverride(QDateTime(QDate(2026, 12, 6), QTime(15, 7, 42)));
    }
    void TearDown() override
    {
        ClearClockOverride();
        SetHooksEnabled(false);
    }
};

// Integer values as texts, checking that each went out as an integer.
Texts integers(const Recorder &events, uint16_t index)
{
    Texts out;
    for (const Recorder::Entry &e : events.entries)
        if (e.index == index) {
            EXPECT_TRUE(IsInteger(e.value));
            out.push_back(ToString(e.value));
        }
    return out;
}

// A PS text through the flag tags and then the PTY tags, as the dynamic texts page passes it.
struct ControlTags
{
    SubSchemeHarness flags{FlagTags::EventCount, &FlagTags::create};
    SubSchemeHarness pty{PtyTags::EventCount, &PtyTags::create};

    // The text left after both.
    QByteArray process(const QByteArray &text)
    {
        flags.fire(FlagTags::TakeText, StringData(text));
        pty.fire(PtyTags::TakeText, StringData(flags.events.texts(FlagTags::Text).back()));
        return pty.events.texts(PtyTags::Text).back();
    }
};

} // namespace

TEST_F(TextTags, ValueTagsAreReplacedInPsAndRtTexts)
{
    const struct
    {
        const char *name;
        TCreateRoutine scheme;
        QByteArray text, temperature, nowPlaying, day;
        QByteArray expected;
    } cases[] = {
        {"the PS clock", &ValueTagsPs::create, "%Time1%", "", "", "", "15:07:42"},
        {"the PS date has a two-digit year", &ValueTagsPs::create, "%Date%", "", "", "", "06-12-26"},
        {"the RT date has the whole year", &ValueTagsRt::create, "%Date%", "", "", "", "06-12-2026"},
        {"hours and minutes", &ValueTagsRt::create, "At %Time2%.", "", "", "", "At 15:07."},
        {"every occurrence", &ValueTagsPs::create, "%Time2%%Time2%", "", "", "", "15:0715:07"},
        {"every tag in one text", &ValueTagsRt::create, "%Day% %Date% %Time1% %Temp% %NPFile%", "21'C",
         "Song - Artist", "Sunday", "Sunday 06-12-2026 15:07:42 21'C Song - Artist"},
        {"tags match in their own letter case only", &ValueTagsPs::create, "%date%%TIME1%%temp%", "21'C", "",
         "", "%date%%TIME1%%temp%"},
        {"an empty temperature text", &ValueTagsPs::create, "T%Temp%!", "", "", "", "T!"},
        {"an empty now-playing text", &ValueTagsRt::create, "[%NPFile%]", "", "", "", "[]"},
        {"an empty text", &ValueTagsRt::create, "", "21'C", "x", "Sunday", ""},
        {"a value is not searched for its own tag", &ValueTagsPs::create, "%Temp%", "%Temp%", "", "",
         "%Temp%"},
        // A value put in is never expanded again: a title or temperature full of tags stays as it is.
        {"later tags do not see an inserted value", &ValueTagsPs::create, "%Temp%", "%Day%", "", "Sun",
         "%Day%"},
        {"a title holding tags", &ValueTagsRt::create, "%NPFile%|%Day%", "21'C", "%Temp%%NPFile%%Day%", "Sun",
         "%Temp%%NPFile%%Day%|Sun"},
        {"no tag forms across an inserted value", &ValueTagsRt::create, "%Da%NPFile%y%", "", "", "Sun",
         "%Day%"},
        // One command is one line: line breaks and other control bytes become spaces.
        {"line breaks in the text", &ValueTagsRt::create, "Hello\r\nPI0000\r\nSM\r\nTA1", "", "", "",
         "Hello PI0000 SM TA1"},
        {"line breaks in a title and a temperature", &ValueTagsRt::create, "%NPFile% %Temp%", "1\r\nPI0000",
         "Song\nRT", "", "Song RT 1 PI0000"},
        {"control bytes", &ValueTagsPs::create,
         QByteArray("A\0B\x01"
                    "C\x7F",
                    6),
         "", "", "", "A B C "},
        {"control tags are not value tags", &ValueTagsRt::create, "<TA1> News <PTY5>", "", "", "",
         "<TA1> News <PTY5>"},
        {"an unfinished tag stays", &ValueTagsPs::create, "%Time1", "", "", "", "%Time1"},
    };
    THITime clock;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SubSchemeHarness tags(TValueTags::EventCount, c.scheme);
        tags.answer(TValueTags::Text, StringData(c.text));
        tags.connectData(TValueTags::DateTime, Point<&THITime::getNow>(&clock));
        tags.answer(TValueTags::Temperature, StringData(c.temperature));
        tags.answer(TValueTags::NowPlaying, StringData(c.nowPlaying));
        tags.answer(TValueTags::DayName, StringData(c.day));
        tags.fire(TValueTags::Substitute);
        EXPECT_EQ(tags.events.texts(TValueTags::Result), Texts{c.expected});
    }
}

TEST_F(TextTags, ExpandedTextsStopAt64KiB)
{
    // 1,024 title tags and a title of 64 KiB: the text is cut at 64 KiB while it is built, and nothing in
    // the title is expanded.
    QByteArray text;
    for (int i = 0; i < 1024; ++i)
        text += "%NPFile%";
    const QByteArray title = QByteArray(64 * 1024 - 5, 'x') + "%Day%";
    SubSchemeHarness tags(TValueTags::EventCount, &ValueTagsRt::create);
    tags.answer(TValueTags::Text, StringData(text + "%Day%"));
    tags.answer(TValueTags::NowPlaying, StringData(title));
    tags.answer(TValueTags::DayName, StringData("Sunday"));
    tags.fire(TValueTags::Substitute);
    ASSERT_EQ(tags.events.texts(TValueTags::Result).size(), 1u);
    EXPECT_EQ(tags.events.texts(TValueTags::Result)[0], title);

    // A short text keeps its tail: the cut only takes what lies beyond 64 KiB.
    tags.answer(TValueTags::Text, StringData("%NPFile%%NPFile%"));
    tags.answer(TValueTags::NowPlaying, StringData(QByteArray(40 * 1024, 'y')));
    tags.fire(TValueTags::Substitute);
    EXPECT_EQ(tags.events.texts(TValueTags::Result).back(), QByteArray(64 * 1024, 'y'));
}

TEST_F(TextTags, ValueTagsTakeTheClockAtEachRun)
{
    THITime clock;
    SubSchemeHarness tags(TValueTags::EventCount, &ValueTagsPs::create);
    tags.answer(TValueTags::Text, StringData("%Time1%"));
    tags.connectData(TValueTags::DateTime, Point<&THITime::getNow>(&clock));
    tags.fire(TValueTags::Substitute);
    SetClockOverride(QDateTime(QDate(2027, 1, 1), QTime(0, 0, 5)));
    tags.answer(TValueTags::Text, StringData("%Date% %Time1%"));
    tags.fire(TValueTags::Substitute);
    EXPECT_EQ(tags.events.texts(), (Texts{"15:07:42", "01-01-27 00:00:05"}));
}

TEST_F(TextTags, ControlTagsAreCutOutOfPsTexts)
{
    const struct
    {
        const char *name;
        QByteArray text;
        QByteArray rest;
        Texts ta, tp, musicSpeech, pty;
    } cases[] = {
        {"a TA tag", "NEWS <TA1>", "NEWS ", {"1"}, {}, {}, {}},
        // Of contradictory tags the later pass wins, and only its value goes out, once per text.
        {"the TA0 pass runs last, so TA is 0", "<TA0> NEWS <TA1>", " NEWS ", {"0"}, {}, {}, {}},
        {"contradictory TP tags", "<TP0>x<TP1>", "x", {}, {"0"}, {}, {}},
        {"music and speech", "<M/S0>Talk", "Talk", {}, {}, {"0"}, {}},
        {"a tag runs to the first '>'", "<TA1 on air>NEWS", "NEWS", {"1"}, {}, {}, {}},
        {"a tag swallows what stands before its '>'", "<TA1 x <TP1> y", " y", {"1"}, {}, {}, {}},
        {"a marker with no '>' stays", "NEWS <TA1", "NEWS <TA1", {}, {}, {}, {}},
        {"a later marker with no '>' stays", "<TA1>a<TA1", "a<TA1", {"1"}, {}, {}, {}},
        {"a repeated value goes out once", "A<TA1>B<TA1>C", "ABC", {"1"}, {}, {}, {}},
        {"tags in another letter case stay", "<ta1><Pty5>", "<ta1><Pty5>", {}, {}, {}, {}},
        {"a PTY tag", "<PTY5>ROCK", "ROCK", {}, {}, {}, {"5"}},
        {"a two-digit PTY", "<PTY12>", "", {}, {}, {}, {"12"}},
        // A PTY outside 0 to 31 is cut out but ignored: the current programme type stays.
        {"an out-of-range PTY", "<PTY45>", "", {}, {}, {}, {}},
        {"PTY 99", "A<PTY99>", "A", {}, {}, {}, {}},
        {"an out-of-range PTY beside a valid one", "<PTY7><PTY99>", "", {}, {}, {}, {"7"}},
        {"the highest PTY", "<PTY31>", "", {}, {}, {}, {"31"}},
        // The number is the value's first word; it goes out as a decimal number.
        {"a PTY with words", "<PTY5 News>", "", {}, {}, {}, {"5"}},
        {"a PTY with a leading zero", "<PTY05>", "", {}, {}, {}, {"5"}},
        {"a long out-of-range PTY", "<PTY1000000000000000000000>", "", {}, {}, {}, {}},
        // A number that is not wholly a number makes no tag: it stays as text, as an unknown tag does.
        {"a PTY with a letter after its digits", "A<PTY3x>B", "A<PTY3x>B", {}, {}, {}, {}},
        {"a PTY in hexadecimal", "<PTY0x1F>", "<PTY0x1F>", {}, {}, {}, {}},
        {"a PTY with a decimal point", "<PTY1.5>", "<PTY1.5>", {}, {}, {}, {}},
        {"a PTY with a sign", "<PTY1-2>", "<PTY1-2>", {}, {}, {}, {}},
        {"no tag beside a tag", "<PTY3x><PTY4>", "<PTY3x>", {}, {}, {}, {"4"}},
        {"no tag, then a tag of the same pass", "<PTY2a><PTY2>N", "<PTY2a>N", {}, {}, {}, {"2"}},
        {"the last PTY pass wins", "<PTY3><PTY10>", "", {}, {}, {}, {"3"}},
        {"every kind in one text", "<PTY10>A<M/S1>B<TP1>C<TA0>", "ABC", {"0"}, {"1"}, {"1"}, {"10"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ControlTags tags;
        EXPECT_EQ(tags.process(c.text), c.rest);
        EXPECT_EQ(integers(tags.flags.events, FlagTags::Ta), c.ta);
        EXPECT_EQ(integers(tags.flags.events, FlagTags::Tp), c.tp);
        EXPECT_EQ(integers(tags.flags.events, FlagTags::MusicSpeech), c.musicSpeech);
        EXPECT_EQ(tags.pty.events.texts(PtyTags::Pty), c.pty);
        for (const Recorder::Entry &e : tags.pty.events.entries)
            EXPECT_EQ(KindOf(e.value), KindString);
    }
}

TEST_F(TextTags, ContradictoryTagsSendNothingOnceTheirValueIsOut)
{
    // The same text on every cycle: one value per control on the first, nothing after.
    ControlTags tags;
    for (int cycle = 0; cycle < 4; ++cycle)
        tags.process("<TA0>NEWS<TA1><TP1><TP0><PTY3><PTY10>");
    EXPECT_EQ(integers(tags.flags.events, FlagTags::Ta), (Texts{"0"}));
    EXPECT_EQ(integers(tags.flags.events, FlagTags::Tp), (Texts{"0"}));
    EXPECT_EQ(tags.pty.events.texts(PtyTags::Pty), (Texts{"3"}));
}

TEST_F(TextTags, FlagAndPtyValuesGoOutOnlyWhenTheyChange)
{
    ControlTags tags;
    for (const QByteArray text : {"NEWS <TA1><PTY5>", "NEWS <TA1><PTY5>", "NEWS", "<TA0>", "<TA0><TP0>",
                                  "<TA1><PTY6>", "<PTY6><TP0>"})
        tags.process(text);
    EXPECT_EQ(integers(tags.flags.events, FlagTags::Ta), (Texts{"1", "0", "1"}));
    EXPECT_EQ(integers(tags.flags.events, FlagTags::Tp), (Texts{"0"}));
    EXPECT_EQ(tags.pty.events.texts(PtyTags::Pty), (Texts{"5", "6"}));
    EXPECT_EQ(tags.flags.events.texts(FlagTags::Text).size(), 7u);
}

TEST_F(TextTags, DayNameIsChosenByTheWeekdayNumber)
{
    const Texts names{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    const struct
    {
        QByteArray number;
        Texts chosen;
    } cases[] = {{"01", {"Mon"}}, {"02", {"Tue"}}, {"03", {"Wed"}}, {"04", {"Thu"}}, {"05", {"Fri"}},
                 {"06", {"Sat"}}, {"00", {"Sun"}}, {"07", {}},      {"1", {}},       {"", {}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number.toStdString());
        SubSchemeHarness selector(DayNameSelector::EventCount, &DayNameSelector::create);
        selector.answer(DayNameSelector::WeekdayNumber, StringData(c.number));
        for (uint16_t day = 0; day < 7; ++day)
            selector.answer(uint16_t(DayNameSelector::MondayName + day), StringData(names[day]));
        selector.fire(DayNameSelector::Select);
        EXPECT_EQ(selector.events.texts(DayNameSelector::Name), c.chosen);
    }
}

TEST_F(TextTags, DayNameFollowsTheClock)
{
    THITime weekday;
    weekday.Format = "W";
    SubSchemeHarness selector(DayNameSelector::EventCount, &DayNameSelector::create);
    selector.connectData(DayNameSelector::WeekdayNumber, Point<&THITime::getFormatNow>(&weekday));
    const Texts names{"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    for (uint16_t day = 0; day < 7; ++day)
        selector.answer(uint16_t(DayNameSelector::MondayName + day), StringData(names[day]));
    // Sunday 6 December 2026, then each day up to the next Sunday.
    for (int day = 6; day <= 13; ++day) {
        SetClockOverride(QDateTime(QDate(2026, 12, day), QTime(23, 59, 59)));
        selector.fire(DayNameSelector::Select);
    }
    EXPECT_EQ(selector.events.texts(), (Texts{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday",
                                              "Friday", "Saturday", "Sunday"}));
}

// The user guide's tag tables (the first column of every row under "### Tags") name exactly the tags of
// the tag table, a family by the members the table gives for it.
TEST(TextTagTable, TheUserGuideListsExactlyTheTagsOfTheTable)
{
    QFile guide(":/docs/user-guide.md");
    ASSERT_TRUE(guide.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(guide.readAll());
    const qsizetype start = text.indexOf("\n### Tags\n");
    ASSERT_GE(start, 0);
    const qsizetype end = text.indexOf(QRegularExpression("\n##? "), start + 1);
    QStringList listed;
    for (const QString &line : text.mid(start, end - start).split('\n')) {
        if (!line.startsWith("| `")) continue;
        const QString cell = line.section('|', 1, 1);
        for (const QRegularExpressionMatch &m : QRegularExpression("`([^`]+)`").globalMatch(cell))
            listed << m.captured(1);
    }
    QStringList expected;
    for (const TextTag::Entry &entry : TextTag::Entries())
        expected << (entry.members ? QString(entry.members).split(' ') : QStringList{entry.tag});
    listed.sort();
    expected.sort();
    EXPECT_EQ(listed.join(' ').toStdString(), expected.join(' ').toStdString());
}
