// SPDX-License-Identifier: GPL-3.0-or-later
// The rotation through today's table, on real tables.
#include "controls/hiStringTableMT.h"
#include "schemes/scheduler/ScheduleRotation.h"
#include "support/Recorder.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {
class ScheduleRotationTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        SetHooksEnabled(true);
        for (size_t day = 0; day < tables.size(); ++day) {
            tables[day] = std::make_unique<ThiStringTableMT>(&owner, 0, 0, 400, 200);
            tables[day]->setColumns("Program Service =350\r\nTime =80");
            rotation.dtRows[day] = Point<&ThiStringTableMT::getRows>(tables[day].get());
            rotation.dtLastRow[day] = Point<&ThiStringTableMT::getLastIndex>(tables[day].get());
        }
        rotation.onEntry = Recorder::input(&rec, 0);
        rotation.onInterval = Recorder::input(&rec, 1);
    }
    // Day 0 is Monday.
    void fill(size_t day, std::initializer_list<const char *> rows)
    {
        for (const char *row : rows) {
            TData d = StringData(row);
            tables[day]->doAdd(d, 0);
        }
    }
    void selectWeekday(const char *digit)
    {
        TData d = StringData(digit);
        rotation.doSelectDay(d, 0);
    }
    void tick(int times)
    {
        for (int i = 0; i < times; ++i) {
            TData d;
            rotation.doTick(d, 0);
        }
    }
    QByteArray current()
    {
        TData d;
        rotation.getCurrent(d, 0);
        return d.strValue;
    }

    QWidget owner;
    std::array<std::unique_ptr<ThiStringTableMT>, 7> tables;
    Recorder rec;
    TScheduleRotation rotation;
};
} // namespace

TEST_F(ScheduleRotationTest, TakesRowOneFirstThenGoesRoundWithEachRowsSeconds)
{
    fill(2, {"A;10", "B;5", "C;20"});
    selectWeekday("3");
    tick(4);
    EXPECT_EQ(rec.texts(0), (std::vector<QByteArray>{"B", "C", "A", "B"}));
    EXPECT_EQ(rec.texts(1), (std::vector<QByteArray>{"5000", "20000", "10000", "5000"}));
    EXPECT_EQ(current(), QByteArray("B"));
}

TEST_F(ScheduleRotationTest, OneRowIsTakenFromTheSecondTickOnAndAnEmptyTableGivesNothing)
{
    fill(0, {"ONLY;3"});
    selectWeekday("1");
    tick(3);
    EXPECT_EQ(rec.texts(0), (std::vector<QByteArray>{"ONLY", "ONLY"}));
    EXPECT_EQ(rec.texts(1), (std::vector<QByteArray>{"3000", "3000"}));

    rec.entries.clear();
    selectWeekday("2");
    tick(3);
    EXPECT_TRUE(rec.entries.empty());
    EXPECT_EQ(current(), QByteArray("ONLY"));
}

TEST_F(ScheduleRotationTest, NothingHappensBeforeADayIsSelectedOrForAnUnknownDigit)
{
    fill(6, {"A;1", "B;1"});
    tick(2);
    for (const char *digit : {"7", "", "x", "10"})
        selectWeekday(digit);
    tick(2);
    EXPECT_TRUE(rec.entries.empty());
    selectWeekday("0");
    tick(1);
    EXPECT_EQ(rec.texts(0), std::vector<QByteArray>{"B"});
}

TEST_F(ScheduleRotationTest, SecondsThatAreNoPositiveNumberGiveOneSecondAndOthersStayWithinADay)
{
    struct Case
    {
        const char *row;
        const char *text;
        const char *interval;
    };
    const Case cases[] = {
        {"zero;0", "zero", "1000"},
        {"empty;", "empty", "1000"},
        {"word;ten", "word", "1000"},
        {"minus;-5", "minus", "1000"},
        {"no separator", "no separator", "1000"},
        {"half;2.5", "half", "2500"},
        {"spaced; 7 ", "spaced", "7000"},
        // The text is everything before the last separator.
        {"A;B;10", "A;B", "10000"},
        // At least a second (the link carries about seven radio texts a second), at most a day.
        {"fast;0.01", "fast", "1000"},
        {"just;1", "just", "1000"},
        {"day;86400", "day", "86400000"},
        {"long;86401", "long", "86400000"},
        {"huge;1e400", "huge", "86400000"},
        {"nan;nan", "nan", "1000"},
    };
    for (const Case &c : cases) {
        rec.entries.clear();
        TData none;
        tables[3]->doClear(none, 0);
        fill(3, {"first;1", c.row});
        selectWeekday("4");
        tick(1);
        EXPECT_EQ(rec.texts(0), std::vector<QByteArray>{c.text}) << c.row;
        EXPECT_EQ(rec.texts(1), std::vector<QByteArray>{c.interval}) << c.row;
    }
}

TEST_F(ScheduleRotationTest, SelectingADayStartsItsTableAtRowOneAgain)
{
    fill(0, {"M0;1", "M1;1", "M2;1"});
    fill(1, {"T0;1", "T1;1", "T2;1"});
    selectWeekday("1");
    tick(2);
    selectWeekday("2");
    tick(2);
    EXPECT_EQ(rec.texts(0), (std::vector<QByteArray>{"M1", "M2", "T1", "T2"}));
    EXPECT_EQ(rotation.counter(), 2);
}
