// SPDX-License-Identifier: GPL-3.0-or-later
// Hub, memory, comparison, data source, switch and change monitor.
#include "elements/hiChangeMon.h"
#include "elements/hiDoData.h"
#include "elements/hiHub.h"
#include "elements/hiIf_else.h"
#include "elements/hiMemory.h"
#include "elements/hiSwitch.h"
#include "support/HookedTest.h"

namespace {

class HubTest : public HookedTest
{
};

TEST_F(HubTest, FiresEveryOutputInOrderAndSkipsUnconnectedOnes)
{
    THIHub hub(3);
    hub.onEvent[0] = rec.input("A");
    hub.onEvent[2] = rec.input("C");
    fire(Point<&THIHub::doWork>(&hub, 7), Text("x"));
    EXPECT_EQ(rec.log(), (Log{"A=\"x\"", "C=\"x\""}));
}

// Each output gets the full chain, whatever the one before consumed.
TEST_F(HubTest, EachOutputGetsItsOwnCopyOfTheChain)
{
    THIHub hub(2);
    std::vector<int32_t> reads;
    const auto readTwo = [&reads](TData &d) {
        reads.push_back(ReadInteger(d, TEventPoint()));
        reads.push_back(ReadInteger(d, TEventPoint()));
    };
    hub.onEvent[0] = rec.input("A");
    hub.onEvent[1] = rec.input("B");
    rec.onInput("A", readTwo);
    rec.onInput("B", readTwo);
    Chain chain{Int(5), Int(6)};
    FireEvent(Point<&THIHub::doWork>(&hub), chain.head());
    EXPECT_EQ(reads, (std::vector<int32_t>{5, 6, 5, 6}));
    EXPECT_EQ(ToInteger(chain.head()), 5);
}

class MemoryTest : public HookedTest
{
  protected:
    TData current()
    {
        TData d;
        PullValue(Point<&THIMemory::getCurrent>(&memory), d);
        return d;
    }
    THIMemory memory;
};

TEST_F(MemoryTest, StoresClearsAndAnswers)
{
    memory.onChanged = rec.input("Changed");
    memory.setInitial(Int(9));
    EXPECT_EQ(Show(current()), "9");
    fire(Point<&THIMemory::doSetValue>(&memory), Text("abc"));
    EXPECT_EQ(Show(current()), "\"abc\"");
    fire(Point<&THIMemory::doClear>(&memory), Text("ignored"));
    EXPECT_EQ(Show(current()), "9");
    fire(Point<&THIMemory::doSetValue>(&memory));
    EXPECT_EQ(Show(current()), "-");
    EXPECT_EQ(rec.log(), (Log{"Changed=\"abc\"", "Changed=9", "Changed"}));
}

TEST_F(MemoryTest, ValuePointWinsOverTheEventAndOnlyTheFirstChainValueIsKept)
{
    fire(Point<&THIMemory::doSetValue>(&memory), Int(1));
    Chain chain{Int(3), Int(4)};
    FireEvent(Point<&THIMemory::doSetValue>(&memory), chain.head());
    EXPECT_EQ(Show(current()), "3");
    EXPECT_EQ(current().nextValue, nullptr);
    memory.dtValue = rec.answer("Value", Real(2.5));
    fire(Point<&THIMemory::doSetValue>(&memory), Int(1));
    EXPECT_EQ(Show(current()), "2.5");
}

struct CompareCase
{
    TData first;
    TData second;
    uint8_t code;
    bool expected;
};

class IfElseTest : public HookedTest
{
  protected:
    bool compare(const CompareCase &c)
    {
        THIIf_else element;
        element.Comparison = c.code;
        element.Operand1 = c.first;
        element.Operand2 = c.second;
        element.onTrue = rec.input("True");
        element.onFalse = rec.input("False");
        rec.entries.clear();
        fire(Point<&THIIf_else::doCompare>(&element));
        return rec.log() == Log{"True"};
    }
};

TEST_F(IfElseTest, ComparesByTheKindOfTheFirstOperand)
{
    enum : uint8_t { Eq, Lt, Gt, Le, Ge, Ne };
    TData bitmap;
    SetBitmap(bitmap, &bitmap);
    const std::vector<CompareCase> cases = {
        {Text("abc"), Text("ABC"), Eq, false},
        {Text("abc"), Text("ABC"), Le, true},
        {Text("abc"), Text("ABC"), Ge, true},
        {Text("abc"), Text("ABC"), Ne, true},
        {Text("abc"), Text("ABC"), Lt, false},
        {Text("ab"), Text("abc"), Lt, true},
        {Text("b"), Text("A"), Gt, true},
        {Text("\xFF"), Text("\xDF"), Gt, true},
        {Text("\xFF"), Text("\xDF"), Eq, false},
        {Int(5), Text("5"), Eq, true},
        {Text("5"), Int(5), Eq, true},
        {Int(5), Text("5abc"), Eq, true},
        {Int(2), Real(2.6), Lt, true},
        {Int(3), Real(2.6), Eq, true},
        {Real(1.5), Text("1.5"), Eq, true},
        {Real(1.5), Int(2), Gt, false},
        {Int(-1), Int(0), Lt, true},
        {Int(4), Int(4), Ne, false},
        {Int(4), Int(4), Le, true},
        {Int(4), Int(4), Ge, true},
        {TData(), TData(), Eq, true},
        {TData(), TData(), Ne, true},
        {TData(), TData(), Lt, true},
        {TData(), Int(0), Eq, false},
        {bitmap, bitmap, Eq, false},
        {Int(1), Int(1), 6, false},
    };
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(compare(cases[i]), cases[i].expected) << "case " << i;
}

TEST_F(IfElseTest, PassesOnTheIncomingRecordNotTheOperands)
{
    THIIf_else element;
    element.Comparison = THIIf_else::Less;
    element.onTrue = rec.input("True");
    std::vector<int32_t> seen;
    rec.onInput("True", [&seen](TData &d) {
        seen.push_back(ReadInteger(d, TEventPoint()));
        seen.push_back(ReadInteger(d, TEventPoint()));
    });
    Chain chain{Int(3), Int(4)};
    FireEvent(Point<&THIIf_else::doCompare>(&element), chain.head());
    EXPECT_EQ(seen, (std::vector<int32_t>{3, 4}));

    element.dtOperand1 = rec.answer("Op1", Int(1));
    element.Operand2 = Int(2);
    rec.entries.clear();
    fire(Point<&THIIf_else::doCompare>(&element), Text("payload"));
    EXPECT_EQ(rec.log(), (Log{"True=\"payload\""}));
}

class DoDataTest : public HookedTest
{
};

TEST_F(DoDataTest, NeverUsesTheEventValue)
{
    THIDoData element;
    element.onEmitted = rec.input("Emitted");
    fire(Point<&THIDoData::doEmit>(&element), Text("x"));
    element.Data = Int(7);
    fire(Point<&THIDoData::doEmit>(&element), Text("x"));
    element.dtData = rec.answer("Data", Text("pulled"));
    fire(Point<&THIDoData::doEmit>(&element), Text("x"));
    EXPECT_EQ(rec.log(), (Log{"Emitted", "Emitted=7", "Emitted=\"pulled\""}));
}

class SwitchTest : public HookedTest
{
  protected:
    void wire(THISwitch &s)
    {
        s.onSwitched = rec.input("Switched");
        s.onOn = rec.input("On");
        s.onOff = rec.input("Off");
    }
    static QByteArray current(THISwitch &s)
    {
        TData d;
        PullValue(Point<&THISwitch::getCurrent>(&s), d);
        return Show(d);
    }
};

TEST_F(SwitchTest, ActsOnlyOnAChangeOfState)
{
    THISwitch s;
    wire(s);
    EXPECT_EQ(current(s), "0");
    const TEventPoint on = Point<&THISwitch::doSwitchOn>(&s);
    const TEventPoint off = Point<&THISwitch::doSwitchOff>(&s);
    for (const TEventPoint &input : {off, on, on, off, off})
        fire(input, Text("ignored"));
    EXPECT_EQ(rec.log(), (Log{"Switched=1", "On=1", "Switched=0", "Off=0"}));
    EXPECT_EQ(current(s), "0");
}

TEST_F(SwitchTest, StartsOnWithSettingZeroAndReadsItsDataPoints)
{
    THISwitch s;
    s.DataOn = Text("yes");
    s.DataOff = Text("no");
    s.setInitialState(0);
    wire(s);
    EXPECT_TRUE(s.isOn());
    EXPECT_EQ(current(s), "\"yes\"");
    fire(Point<&THISwitch::doSwitchOn>(&s));
    s.dtDataOff = rec.answer("DataOff", Int(-1));
    fire(Point<&THISwitch::doSwitchOff>(&s));
    EXPECT_EQ(rec.log(), (Log{"Switched=-1", "Off=-1"}));
}

class ChangeMonTest : public HookedTest
{
};

TEST_F(ChangeMonTest, ReportsEachChangeOfKindOrValue)
{
    THIChangeMon element;
    element.onChanged = rec.input("Changed");
    element.onUnchanged = rec.input("Unchanged");
    for (const TData &v : {TData(), Int(1), Int(1), Text("1"), Int(2), Real(2.0), Real(2.0), Text("1")})
        fire(Point<&THIChangeMon::doCheck>(&element), v);
    EXPECT_EQ(rec.log(), (Log{"Unchanged", "Changed=1", "Unchanged=1", "Changed=\"1\"", "Changed=2",
                              "Changed=2.0", "Unchanged=2.0", "Changed=\"1\""}));
}

TEST_F(ChangeMonTest, AfterAClearTheSameValueCountsAsAChange)
{
    THIChangeMon element;
    element.onChanged = rec.input("Changed");
    element.onUnchanged = rec.input("Unchanged");
    fire(Point<&THIChangeMon::doCheck>(&element), Text("PSNEWS"));
    fire(Point<&THIChangeMon::doClear>(&element));
    fire(Point<&THIChangeMon::doCheck>(&element), Text("PSNEWS"));
    fire(Point<&THIChangeMon::doCheck>(&element), Text("PSNEWS"));
    EXPECT_EQ(rec.log(), (Log{"Changed=\"PSNEWS\"", "Changed=\"PSNEWS\"", "Unchanged=\"PSNEWS\""}));
}

TEST_F(ChangeMonTest, ReadsItsValuePointAndNeverMatchesReferenceKinds)
{
    THIChangeMon element;
    element.onChanged = rec.input("Changed");
    element.onUnchanged = rec.input("Unchanged");
    TData bitmap;
    SetBitmap(bitmap, &bitmap);
    element.dtValue = rec.answer("Value", bitmap);
    fire(Point<&THIChangeMon::doCheck>(&element), Int(1));
    fire(Point<&THIChangeMon::doCheck>(&element), Int(1));
    EXPECT_EQ(rec.log(), (Log{"Changed=<kind 11>", "Changed=<kind 11>"}));
}

} // namespace
