// SPDX-License-Identifier: GPL-3.0-or-later
// Counters, the counting loop and the timer.
#include "elements/hiCounter.h"
#include "elements/hiFor.h"
#include "elements/hiTimer.h"
#include "support/HookedTest.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <climits>
#include <functional>

namespace {

class CounterTest : public HookedTest
{
  protected:
    std::vector<int32_t> next(int times)
    {
        std::vector<int32_t> values;
        counter.onCounted = rec.input("Counted");
        rec.onInput("Counted", [&values](TData &d) { values.push_back(ToInteger(d)); });
        for (int i = 0; i < times; ++i)
            fire(Point<&THICounter::doNext>(&counter));
        return values;
    }
    int32_t count()
    {
        TData d;
        PullValue(Point<&THICounter::getCount>(&counter), d);
        return ToInteger(d);
    }
    THICounter counter;
};

TEST_F(CounterTest, WrapsOntoTheOtherBoundInBothDirections)
{
    struct Case
    {
        int32_t initial, min, max, step;
        uint8_t direction;
        int times;
        std::vector<int32_t> expected;
    };
    std::vector<int32_t> upTo64;
    for (int i = 1; i <= 64; ++i)
        upTo64.push_back(i);
    upTo64.push_back(0);
    const std::vector<Case> cases = {
        {0, 0, 64, 1, THICounter::Up, 65, upTo64},
        {5, 0, 9, 0, THICounter::Up, 3, {5, 5, 5}},
        {0, 0, 10, 4, THICounter::Up, 4, {4, 8, 0, 4}},
        {2, 0, 10, 3, THICounter::Down, 3, {10, 7, 4}},
        {INT_MAX, INT_MIN, INT_MAX, 1, THICounter::Up, 1, {INT_MIN}},
    };
    for (const Case &c : cases) {
        counter.setInitial(c.initial);
        counter.Min = c.min;
        counter.Max = c.max;
        counter.Step = c.step;
        counter.Direction = c.direction;
        EXPECT_EQ(next(c.times), c.expected) << "from " << c.initial << " step " << c.step;
    }
}

TEST_F(CounterTest, ResetGoesToTheStartBoundAndFiresNothing)
{
    counter.onCounted = rec.input("Counted");
    counter.Min = 3;
    counter.Max = 8;
    fire(Point<&THICounter::doReset>(&counter));
    EXPECT_EQ(count(), 3);
    counter.Direction = THICounter::Down;
    fire(Point<&THICounter::doReset>(&counter));
    EXPECT_EQ(count(), 8);
    EXPECT_TRUE(rec.log().empty());
}

TEST_F(CounterTest, SettersReadThePointThenTheEventWithoutClamping)
{
    counter.setInitial(50);
    counter.dtMax = rec.answer("Max", Int(20));
    fire(Point<&THICounter::doSetMax>(&counter), Int(99));
    fire(Point<&THICounter::doSetMin>(&counter), Text("7"));
    fire(Point<&THICounter::doSetStep>(&counter));
    EXPECT_EQ(counter.Max, 20);
    EXPECT_EQ(counter.Min, 7);
    EXPECT_EQ(counter.Step, 0);
    EXPECT_EQ(count(), 50);
}

class ForTest : public HookedTest
{
};

TEST_F(ForTest, IteratesAndEndsOnDoneWithTheFirstFailingPosition)
{
    struct Case
    {
        int32_t start, end, step;
        uint8_t inclusive, keep;
        TData event;
        Log expected;
    };
    const std::vector<Case> cases = {
        {0, 3, 1, 0, 0, TData(), {"It=0", "It=1", "It=2", "Done=3"}},
        {0, 3, 1, 1, 0, TData(), {"It=0", "It=1", "It=2", "It=3", "Done=4"}},
        {0, 3, 1, 0, 1, Int(2), {"It=2", "Done=3"}},
        {0, 3, 1, 0, 0, Int(2), {"It=0", "It=1", "It=2", "Done=3"}},
        {3, 0, -1, 0, 0, TData(), {"It=3", "It=2", "It=1", "Done=0"}},
        {3, 0, -2, 1, 0, TData(), {"It=3", "It=1", "Done=-1"}},
        {0, 3, 0, 1, 0, TData(), {"Done=0"}},
        {5, 3, 1, 1, 0, TData(), {"Done=5"}},
        {INT_MAX - 1, INT_MAX, 1, 1, 0, TData(), {"It=2147483646", "It=2147483647", "Done=-2147483648"}},
    };
    for (const Case &c : cases) {
        THIFor loop;
        loop.Start = c.start;
        loop.End = c.end;
        loop.Step = c.step;
        loop.EndInclusive = c.inclusive;
        loop.KeepData = c.keep;
        loop.onIteration = rec.input("It");
        loop.onDone = rec.input("Done");
        rec.entries.clear();
        fire(Point<&THIFor::doRun>(&loop), c.event);
        EXPECT_EQ(rec.log(), c.expected) << c.start << ".." << c.end << " step " << c.step;
    }
}

TEST_F(ForTest, ReadsStartAndEndPointsAndAnswersThePosition)
{
    THIFor loop;
    loop.dtStart = rec.answer("Start", Int(10));
    loop.dtEnd = rec.answer("End", Text("12"));
    loop.onIteration = rec.input("It");
    std::vector<int32_t> positions;
    rec.onInput("It", [&](TData &) {
        TData d;
        PullValue(Point<&THIFor::getPosition>(&loop), d);
        positions.push_back(ToInteger(d));
    });
    fire(Point<&THIFor::doRun>(&loop));
    EXPECT_EQ(positions, (std::vector<int32_t>{10, 11}));
}

// The timer tests run real timers in the event loop; they assert counts and order, never durations.
class TimerTest : public HookedTest
{
  protected:
    void SetUp() override
    {
        HookedTest::SetUp();
        timer.onTick = rec.input("Tick");
        timer.onStopped = rec.input("Stopped");
    }
    int countOf(const std::string &name) const
    {
        const Log log = rec.log();
        return int(std::count(log.begin(), log.end(), name));
    }
    void start() { fire(Point<&THITimer::doStart>(&timer)); }
    THITimer timer;
};

TEST_F(TimerTest, StartsDisabledWithOneSecond)
{
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(timer.interval(), 1000);
}

TEST_F(TimerTest, TickLimitGivesExactlyThatManyTicksThenStopped)
{
    for (const int32_t limit : {1, 3}) {
        rec.entries.clear();
        timer.setInterval(10);
        timer.setTickLimit(limit);
        start();
        QTRY_COMPARE_WITH_TIMEOUT(countOf("Stopped"), 1, 10000);
        QTest::qWait(100);
        Log expected(limit, "Tick");
        expected.push_back("Stopped");
        EXPECT_EQ(rec.log(), expected);
        EXPECT_FALSE(timer.isActive());
    }
}

TEST_F(TimerTest, TickLimitZeroTicksUntilStopped)
{
    timer.setInterval(10);
    timer.setTickLimit(0);
    start();
    QTRY_VERIFY_WITH_TIMEOUT(countOf("Tick") >= 5, 10000);
    EXPECT_EQ(countOf("Stopped"), 0);
    fire(Point<&THITimer::doStop>(&timer));
    const int ticks = countOf("Tick");
    QTest::qWait(100);
    EXPECT_EQ(countOf("Tick"), ticks);
    EXPECT_EQ(rec.log().back(), "Stopped");
}

TEST_F(TimerTest, StopFiresStoppedEvenWhenNotRunning)
{
    fire(Point<&THITimer::doStop>(&timer));
    EXPECT_EQ(rec.log(), Log{"Stopped"});
}

// `action` hammers a running timer (period 100 ms, one tick) 60 times, every 10 ms: were the period
// restarted by it, no tick would ever come before the last action.
TEST_F(TimerTest, StartOrTheSameIntervalWhileRunningDoesNotRestartThePeriod)
{
    const std::vector<std::pair<std::string, std::function<void()>>> actions = {
        {"Start", [this] { start(); }},
        {"SetInterval", [this] { fire(Point<&THITimer::doSetInterval>(&timer), Text("100")); }},
    };
    for (const auto &[name, action] : actions) {
        rec.entries.clear();
        timer.setInterval(100);
        timer.setTickLimit(1);
        start();
        QTimer hammer;
        hammer.setInterval(10);
        int calls = 0;
        QObject::connect(&hammer, &QTimer::timeout, [&] {
            rec.entries.push_back({0, QByteArray::fromStdString(name), TData(), {}});
            action();
            if (++calls == 60) hammer.stop();
        });
        hammer.start();
        QTRY_VERIFY_WITH_TIMEOUT(!hammer.isActive() && !timer.isActive() && countOf("Stopped") > 0, 20000);
        const Log log = rec.log();
        const auto firstTick = std::find(log.begin(), log.end(), "Tick");
        const auto lastAction = std::find(log.rbegin(), log.rend(), name).base();
        EXPECT_LT(firstTick, lastAction) << name;
        EXPECT_EQ(timer.interval(), 100);
    }
}

TEST_F(TimerTest, SetIntervalRestartsOnlyARunningTimer)
{
    fire(Point<&THITimer::doSetInterval>(&timer), Int(20));
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(timer.interval(), 20);
    start();
    fire(Point<&THITimer::doSetInterval>(&timer), Int(30));
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 30);
    QTRY_VERIFY_WITH_TIMEOUT(countOf("Tick") >= 1, 10000);
}

// A Tick handler that pumps messages (a modal box, say) is never re-entered by its own timer, and the
// tick limit still gives exactly that many ticks, whether late ticks are dropped or queued.
TEST_F(TimerTest, ATickHandlerThatPumpsMessagesIsNotReentered)
{
    for (const uint8_t queue : {0, 1}) {
        THITimer t;
        t.onTick = rec.input("Tick");
        t.onStopped = rec.input("Stopped");
        t.QueueTicks = queue;
        t.setInterval(10);
        t.setTickLimit(3);
        rec.entries.clear();
        int depth = 0;
        int maxDepth = 0;
        bool pumped = false;
        rec.onInput("Tick", [&](TData &) {
            maxDepth = std::max(maxDepth, ++depth);
            if (!pumped) {
                pumped = true;
                QTest::qWait(100);
            }
            --depth;
        });
        fire(Point<&THITimer::doStart>(&t));
        QTRY_COMPARE_WITH_TIMEOUT(countOf("Stopped"), 1, 10000);
        QTest::qWait(50);
        EXPECT_EQ(rec.log(), (Log{"Tick", "Tick", "Tick", "Stopped"})) << "queue " << int(queue);
        EXPECT_EQ(maxDepth, 1);
        EXPECT_EQ(t.pending(), 0);
    }
}

} // namespace
