// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/Read.h"
#include "support/HookedTest.h"

#include <gtest/gtest.h>

namespace {

// These tests check the order in which reads choose their value. A connected point's answer comes
// first, then a non-empty default, then the event value, which is consumed from its chain. An
// absent answer counts as unconnected, PullObject checks the object's kind, and ReadStream returns
// a stream only when the chosen value is one. The Recorder source supplies the answers of
// connected points.
class ReadTest : public HookedTest
{
  protected:
    static TData integer(int32_t v) { return IntegerData(v); }
    static TData text(const char *s) { return StringData(s); }

    Recorder source;
};

TEST_F(ReadTest, ConnectedPointWinsOverDefaultAndEventValue)
{
    source.answers[0] = text("pulled");
    TData event = text("event");
    EXPECT_EQ(ReadString(event, Recorder::answer(&source), "default"), QByteArray("pulled"));
    // The event is not consumed when the connected point answers.
    EXPECT_EQ(ToString(event), QByteArray("event"));
}

TEST_F(ReadTest, NonEmptyDefaultWinsOverEventValueAndLeavesIt)
{
    TData event = text("event");
    EXPECT_EQ(ReadString(event, TEventPoint(), "x"), QByteArray("x"));
    EXPECT_EQ(ToString(event), QByteArray("event"));
}

TEST_F(ReadTest, ChainFeedsSuccessiveReads)
{
    Chain values{integer(5), integer(6)};
    TData &event = values.head();
    EXPECT_EQ(ReadInteger(event, TEventPoint(), 0), 5);
    EXPECT_EQ(ReadInteger(event, TEventPoint(), 0), 6);
    // Once the chain is used up, the default 0 is returned and the event becomes None.
    EXPECT_EQ(ReadInteger(event, TEventPoint(), 0), 0);
    EXPECT_TRUE(IsNone(event));
}

TEST_F(ReadTest, EmptyDefaultsYieldToTheEventValue)
{
    Chain values{text("1.5"), text("abc")};
    TData &event = values.head();
    // A default of 0.0 counts as empty, so the text "1.5" from the event is converted to 1.5.
    EXPECT_DOUBLE_EQ(ReadReal(event, TEventPoint(), 0.0), 1.5);
    const TData second = ReadValue(event, TEventPoint());
    EXPECT_EQ(second.strValue, QByteArray("abc"));
    // ReadValue returns a single element that is cut off from the rest of the chain.
    EXPECT_EQ(second.nextValue, nullptr);
    EXPECT_EQ(ReadString(event, TEventPoint()), QByteArray());
}

TEST_F(ReadTest, AbsentAnswerCountsAsUnconnected)
{
    source.answers[0].kind = KindAbsent;
    TData event = integer(9);
    EXPECT_EQ(ReadInteger(event, Recorder::answer(&source), 3), 3);
    // The absent answer leaves the default 3 in charge; with the empty default 0, the event's 9 is
    // read instead.
    EXPECT_EQ(ReadInteger(event, Recorder::answer(&source), 0), 9);
}

TEST_F(ReadTest, ValueDefaultIsUsedWhenNotEmpty)
{
    TData event = integer(1);
    const TData v = ReadValue(event, TEventPoint(), text("d"));
    EXPECT_EQ(v.strValue, QByteArray("d"));
    EXPECT_EQ(event.intValue, 1);
}

TEST_F(ReadTest, ReadAllTakesTheWholeChain)
{
    Chain values{integer(1), integer(2)};
    TData &event = values.head();
    const TData all = ReadAll(event, TEventPoint());
    ASSERT_NE(all.nextValue, nullptr);
    EXPECT_EQ(all.nextValue->intValue, 2);
    // ReadAll returns the head together with its link and leaves the event None.
    EXPECT_TRUE(IsNone(event));
}

TEST_F(ReadTest, PullOfUnconnectedPointIsAbsentAndObjectsNeedTheirKind)
{
    EXPECT_EQ(KindOf(PullValue(TEventPoint())), KindAbsent);
    TArrayAccessor array;
    SetArray(source.answers[0], &array);
    EXPECT_EQ(PullObject(Recorder::answer(&source), KindArray), &array);
    // A kind mismatch yields nullptr rather than the array.
    EXPECT_EQ(PullObject(Recorder::answer(&source), KindMatrix), nullptr);
}

TEST_F(ReadTest, StreamIsTakenOnlyWhenItIsOne)
{
    TStream stream;
    TData event;
    SetStream(event, &stream);
    EXPECT_EQ(ReadStream(event, TEventPoint()), &stream);
    TData notStream = text("s");
    EXPECT_EQ(ReadStream(notStream, TEventPoint()), nullptr);
    source.answers[0] = text("s");
    // The connected point's string answer wins over the event's stream, so no stream is returned.
    EXPECT_EQ(ReadStream(event, Recorder::answer(&source)), nullptr);
}

} // namespace
