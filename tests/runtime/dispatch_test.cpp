// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/Read.h"
#include "support/HookedTest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

// Counts heap allocations made by this test program while `g_counting` is set.
namespace {
// These tests check the event dispatcher: events fired into handlers, continuation marks, chained
// values, the hook switch, and whether firing allocates. The replaced global new and delete count
// heap allocations only while g_counting is set, so each test chooses exactly which calls are
// measured. Step, Direct, Marker and Probe are small handlers wired together with Point. Step
// records how far its stack frames spread, which shows whether a continuation runs nested inside
// the handler that marked it or from one flat loop.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
} // namespace

// Only allocations made while counting is on are counted. A zero-size request asks malloc for one
// byte, so a usable pointer is still returned and a null result always means the allocation
// failed.
void *operator new(std::size_t size)
{
    if (g_counting) ++g_allocations;
    if (void *p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Both delete forms free with std::free to match the malloc in operator new; the sized form is
// replaced as well, so sized deallocations do not reach the library's default.
void operator delete(void *p) noexcept
{
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

// Adds one to the integer and hands the record on to its output.
class Step : public TDebug
{
  public:
    // The address of the local marker tracks the lowest and highest stack depth seen over all
    // calls. Once calls reaches a nonzero limit the handler returns without marking a
    // continuation, so with a limit of 1,000,000 exactly 1,000,000 calls run.
    void doWork(TData &data, uint16_t)
    {
        ++calls;
        const char marker = 0;
        lowest = std::min(lowest, reinterpret_cast<std::uintptr_t>(&marker));
        highest = std::max(highest, reinterpret_cast<std::uintptr_t>(&marker));
        // A limit of 0 means no cutoff, and the chain then ends only at an unconnected onNext.
        if (limit && calls >= limit) return;
        data.intValue += 1;
        ContinueWith(data, onNext);
    }
    TEventPoint onNext;
    long calls = 0;
    long limit = 0;
    std::uintptr_t lowest = UINTPTR_MAX;
    std::uintptr_t highest = 0;
};

// Fires its output directly, then records what happened after the call returned.
class Direct : public TDebug
{
  public:
    void doWork(TData &data, uint16_t)
    {
        FireEvent(onOut, data);
        // This flag is set only once FireEvent has returned to this handler.
        afterFire = true;
    }
    TEventPoint onOut;
    bool afterFire = false;
};

// Reads one value, marks a continuation, then does more work before returning.
class Marker : public TDebug
{
  public:
    void doWork(TData &data, uint16_t)
    {
        first = ReadInteger(data, TEventPoint());
        ContinueWith(data, onOut);
        // This is set after the continuation is marked, so Probe can tell whether Marker had
        // already returned when the next element ran.
        workAfterMark = 1;
    }
    TEventPoint onOut;
    int32_t first = 0;
    int workAfterMark = 0;
};

class Probe : public TDebug
{
  public:
    explicit Probe(const Marker *m) : marker(m) {}
    void doWork(TData &data, uint16_t)
    {
        // A value of 1 means the marking handler finished first; -1 means Probe never ran.
        sawWorkAfterMark = marker->workAfterMark;
        value = ReadInteger(data, TEventPoint());
    }
    const Marker *marker;
    int sawWorkAfterMark = -1;
    int32_t value = 0;
};

// The rec recorder used below comes from HookedTest; this fixture adds nothing.
class DispatchTest : public HookedTest
{
  protected:
};

TEST_F(DispatchTest, MillionContinuationsRunAtConstantStackDepth)
{
    Step step;
    step.onNext = Point<&Step::doWork>(&step);
    step.limit = 1000000;
    FireInteger(step.onNext, 0);
    EXPECT_EQ(step.calls, 1000000);
    // Nested calls would grow the range by at least one frame per step, far beyond 256 bytes after
    // a million steps.
    EXPECT_LT(step.highest - step.lowest, 256u);
}

TEST_F(DispatchTest, ContinuationToUnconnectedOutputEndsTheChainAndClearsTheMark)
{
    Step step;
    TData d;
    SetInteger(d, 1);
    // onNext is unconnected, so the single step turns 1 into 2 and the record comes back as a
    // plain integer, without the mark.
    FireEvent(Point<&Step::doWork>(&step), d);
    EXPECT_EQ(step.calls, 1);
    EXPECT_EQ(d.kind, KindInteger);
    EXPECT_EQ(d.intValue, 2);
}

TEST_F(DispatchTest, NextElementRunsAfterTheMarkingHandlerReturnsWithTheSameRecord)
{
    Marker marker;
    Probe probe(&marker);
    marker.onOut = Point<&Probe::doWork>(&probe);
    TData second;
    SetInteger(second, 8);
    TData d;
    SetInteger(d, 7);
    // Marker reads 7 from the head of the chain, and Probe, run through the continuation, reads
    // the next linked value, 8.
    d.nextValue = &second;
    FireEvent(Point<&Marker::doWork>(&marker), d);
    EXPECT_EQ(marker.first, 7);
    EXPECT_EQ(probe.sawWorkAfterMark, 1);
    EXPECT_EQ(probe.value, 8); // the consumed first value stays consumed
}

TEST_F(DispatchTest, FireDataGivesEachReceiverItsOwnCopy)
{
    Marker first;
    Marker second;
    TData link;
    SetInteger(link, 2);
    TData d;
    SetInteger(d, 1);
    d.nextValue = &link;
    FireData(Point<&Marker::doWork>(&first), d);
    // Each receiver reads its own copy, so both read 1 and d keeps its value.
    FireData(Point<&Marker::doWork>(&second), d);
    EXPECT_EQ(first.first, 1);
    EXPECT_EQ(second.first, 1);
    EXPECT_EQ(d.intValue, 1);
}

TEST_F(DispatchTest, DisabledHooksFireAndPullNothing)
{
    rec.answers[0].kind = KindInteger;
    rec.answers[0].intValue = 4;
    // With hooks off, the recorder logs nothing, and the pull yields None even though answer 0 was
    // set to 4.
    SetHooksEnabled(false);
    FireString(Recorder::input(&rec), "x");
    TData pulled;
    PullValue(Recorder::answer(&rec), pulled);
    EXPECT_TRUE(rec.entries.empty());
    EXPECT_TRUE(IsNone(pulled));
}

TEST_F(DispatchTest, ContinuationSettersSetTheValueAndClearLinks)
{
    TEventPoint out = Recorder::input(&rec);
    TData link;
    struct Case
    {
        void (*set)(TData &, const TEventPoint &);
        const char *expected;
    };
    const Case cases[] = {
        {[](TData &d, const TEventPoint &o) { ContinueWithInteger(d, o, 3); }, "3"},
        {[](TData &d, const TEventPoint &o) { ContinueWithString(d, o, "s"); }, "s"},
        {[](TData &d, const TEventPoint &o) { ContinueWithReal(d, o, 1.5); }, "1.5"},
        {[](TData &d, const TEventPoint &o) { ContinueWithNone(d, o); }, ""},
    };
    for (const Case &c : cases) {
        TData d;
        SetString(d, "old");
        d.nextValue = &link;
        c.set(d, out);
        EXPECT_EQ(d.kind & ContinuationMark, ContinuationMark);
        EXPECT_EQ(d.nextEvent, &out);
        EXPECT_EQ(d.nextValue, nullptr);
        // The mark bit is masked off so that ToString sees the plain kind; ContinueWithNone
        // converts to empty text.
        EXPECT_EQ(ToString(TData{uint8_t(d.kind & ~ContinuationMark), d.intValue, d.strValue, d.realValue}),
                  QByteArray(c.expected));
    }
}

TEST_F(DispatchTest, FiringAllocatesNothing)
{
    // The default limit of 0 lets each firing run through all ten steps, and it stops at steps[9],
    // whose onNext is unconnected.
    Step steps[10];
    for (int i = 0; i + 1 < 10; ++i)
        steps[i].onNext = Point<&Step::doWork>(&steps[i + 1]);
    Direct direct;
    direct.onOut = Point<&Step::doWork>(&steps[0]);
    const QByteArray shared("a text shared, never copied");
    TData d;
    SetString(d, shared);

    // Setup is finished before counting starts, so only the three firings are measured.
    g_allocations = 0;
    g_counting = true;
    FireData(Point<&Direct::doWork>(&direct), d);
    FireString(Point<&Step::doWork>(&steps[0]), shared);
    FireInteger(Point<&Step::doWork>(&steps[0]), 1);
    g_counting = false;

    EXPECT_EQ(g_allocations, 0);
    EXPECT_TRUE(direct.afterFire);
    // Each of the three firings reaches the last step once.
    EXPECT_EQ(steps[9].calls, 3);
}

} // namespace
