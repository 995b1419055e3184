// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/MessageBox.h"
#include "runtime/Read.h"
#include "runtime/StartList.h"
#include "runtime/hiMultiBase.h"
#include "runtime/hiMultiElement.h"
#include "support/HookedTest.h"

#include <gtest/gtest.h>

namespace {

// Reads two integers and fires their sum on output 0 of the sub-scheme; input 1 fires output 1
// (used to make an instance delete itself); data point 0 is answered by the outer data point 0 plus 1.
class Adder : public TDebug
{
  public:
    // These tests check THIMultiElement and THIMultiElementEx, which host sub-schemes made by a
    // create routine and reach them through a THIEditMulti interface. AdderScheme wires one Adder
    // to that interface: inputs 0 and 1, outputs 0 and 1 through THIEditMulti::doWork, and data
    // point 0 in both directions. Constructing and destroying a scheme moves g_instancesAlive, and
    // each scheme registers a start notification that bumps g_startNotifications. The fixture sets
    // the start flag, records message boxes as "caption: text", and checks in TearDown that every
    // scheme a test built has been freed.
    void doAdd(TData &data, uint16_t)
    {
        const int32_t a = ReadInteger(data, TEventPoint());
        const int32_t b = ReadInteger(data, TEventPoint());
        FireInteger(onSum, a + b);
    }
    void doRelay(TData &data, uint16_t) { FireEvent(onRelay, data); }
    void getPlusOne(TData &data, uint16_t)
    {
        TData outer;
        PullValue(dtOuter, outer);
        // When the outer data point is unwired, the absent value converts to 0, so the answer is
        // 1.
        SetInteger(data, ToInteger(outer) + 1);
    }
    TEventPoint onSum;
    TEventPoint onRelay;
    TEventPoint dtOuter;
};

// The constructor increments this count and the destructor decrements it, so TearDown's check of 0
// catches any scheme that was never freed.
int g_instancesAlive = 0;
int g_startNotifications = 0;
// Set: each new instance fires its output 1 while it is being built, as a control that reports its
// first value does.
bool g_reportWhileBuilt = false;

class AdderScheme : public TClassMultiBase
{
  public:
    explicit AdderScheme(TMultiParent *parent)
    {
        ++g_instancesAlive;
        Adder *adder = make<Adder>();
        THIEditMulti *iface = makeInterface(parent, 3, 2);
        iface->inputs[0] = Point<&Adder::doAdd>(adder);
        iface->inputs[1] = Point<&Adder::doRelay>(adder);
        iface->dataPoints[0] = Point<&Adder::getPlusOne>(adder);
        // Inner outputs go through the interface by index; the tests show index 0 reaching the
        // host's onEvent[0].
        adder->onSum = Point<&THIEditMulti::doWork>(iface, 0);
        adder->onRelay = Point<&THIEditMulti::doWork>(iface, 1);
        adder->dtOuter = Point<&THIEditMulti::getData>(iface, 0);
        // The tests show this notification running at once if the start flag is already set, and
        // otherwise only when RunStartList runs.
        AddStartNotification([](TDebug *) { ++g_startNotifications; }, adder);
        // The mode-1 test expects the host to suppress this firing during the build.
        if (g_reportWhileBuilt) FireInteger(adder->onRelay, 7);
    }
    ~AdderScheme() override { --g_instancesAlive; }

    // The scheme is reached only through its interface; the host frees it, as the final test
    // counts.
    static THIEditMulti *create(TMultiParent *element, QObject *)
    {
        return (new AdderScheme(element))->interfaceElement();
    }
};

std::vector<QByteArray> g_boxes;
void recordBox(const QByteArray &text, const QByteArray &caption)
{
    g_boxes.push_back(caption + ": " + text);
}

class MultiTest : public HookedTest
{
  protected:
    // The start flag is set so that schemes built in a test count as created after start.
    void SetUp() override
    {
        SetStartFlag(true);
        g_boxes.clear();
        g_startNotifications = 0;
        m_previousBox = SetMessageBoxFunction(recordBox);
    }
    void TearDown() override
    {
        // This is reset so a later test's builds do not fire output 1.
        g_reportWhileBuilt = false;
        SetMessageBoxFunction(m_previousBox);
        EXPECT_EQ(g_instancesAlive, 0);
    }
    TMessageBoxFunction m_previousBox = nullptr;
};

TEST_F(MultiTest, InputReceivesTheWholeChainThroughTheBoundary)
{
    THIMultiElement multi(2, 1, nullptr);
    multi.onEvent[0] = Recorder::input(&rec, 0);
    // With mode left unset, setting the routine builds the scheme at once.
    multi.setCreateRoutine(AdderScheme::create);
    EXPECT_EQ(g_startNotifications, 1); // created after start: notified at once
    Chain values{Int(2), Int(3)};
    // Both chained values cross the boundary, so Adder reads 2 and 3 and fires 5.
    FireEvent(Point<&THIMultiElement::doWork>(&multi, 0), values.head());
    EXPECT_EQ(rec.texts(), (std::vector<QByteArray>{"5"}));
}

// Mode 1: built on the first input, the first data read or createNow, whichever comes first, and once;
// while it is being wired nothing fires, as at program start.
TEST_F(MultiTest, AWaitingSchemeIsBuiltOnceOnItsFirstUseAndFiresNothingWhileWired)
{
    const struct
    {
        const char *use;
        void (*act)(THIMultiElement &);
    } uses[] = {{"input",
                 [](THIMultiElement &multi) {
                     Chain values{Int(1), Int(1)};
                     FireEvent(Point<&THIMultiElement::doWork>(&multi, 0), values.head());
                 }},
                {"read",
                 [](THIMultiElement &multi) {
                     TData value;
                     PullValue(Point<&THIMultiElement::getData>(&multi, 0), value);
                 }},
                {"createNow", [](THIMultiElement &multi) { multi.createNow(); }}};
    // Each build fires 7 on output 1, and relayed must stay empty, which proves that firing was
    // suppressed.
    g_reportWhileBuilt = true;
    for (const auto &use : uses) {
        Recorder relayed;
        int created = 0;
        {
            THIMultiElement multi(2, 1, nullptr);
            multi.mode = 1;
            multi.onCreated = [&] { ++created; };
            multi.onEvent[1] = Recorder::input(&relayed, 1);
            multi.setCreateRoutine(AdderScheme::create);
            EXPECT_EQ(g_instancesAlive, 0) << use.use << ": waits for its first use";
            use.act(multi);
            // Acting twice checks that the second use does not build another scheme.
            use.act(multi);
            EXPECT_EQ(g_instancesAlive, 1) << use.use;
            EXPECT_EQ(created, 1) << use.use;
            EXPECT_TRUE(HooksEnabled()) << use.use;
            EXPECT_TRUE(relayed.texts().empty()) << use.use << ": fired while it was being built";
        }
        // Leaving the scope destroyed multi, which freed its scheme.
        EXPECT_EQ(g_instancesAlive, 0) << use.use;
    }
}

TEST_F(MultiTest, DataPullsCrossTheBoundaryAndUnwiredPointsAreAbsent)
{
    THIMultiElement multi(2, 1, nullptr);
    multi.setCreateRoutine(AdderScheme::create);
    TData d;
    PullValue(Point<&THIMultiElement::getData>(&multi, 0), d);
    EXPECT_EQ(d.intValue, 1); // the outer point is unwired: absent reads as 0
    rec.answers[0].kind = KindInteger;
    rec.answers[0].intValue = 41;
    // Once the outer point answers 41, the inner getPlusOne returns 42.
    multi.dtData[0] = Recorder::answer(&rec);
    PullValue(Point<&THIMultiElement::getData>(&multi, 0), d);
    EXPECT_EQ(d.intValue, 42);
    PullValue(Point<&THIMultiElement::getData>(&multi, 1), d);
    EXPECT_EQ(KindOf(d), KindAbsent);
    TData event;
    SetInteger(event, 9);
    // The absent pull counts as unconnected, so the nonzero default 7 is returned rather than the
    // event's 9.
    EXPECT_EQ(ReadInteger(event, Point<&THIMultiElement::getData>(&multi, 1), 7), 7);
}

TEST_F(MultiTest, SchemesBuiltBeforeStartAreNotifiedWithEverybodyElse)
{
    // With the flag off, notifications wait for RunStartList, which then sets the flag.
    SetStartFlag(false);
    THIMultiElement multi(2, 1, nullptr);
    multi.setCreateRoutine(AdderScheme::create);
    EXPECT_EQ(g_startNotifications, 0);
    RunStartList();
    EXPECT_EQ(g_startNotifications, 1);
    EXPECT_TRUE(StartFlag());
}

TEST_F(MultiTest, ExWithoutCurrentInstanceUsesATemporaryOne)
{
    THIMultiElementEx multi(2, 1, nullptr);
    multi.mode = 1; // assigned without creating an instance
    multi.setCreateRoutine(AdderScheme::create);
    multi.onEvent[0] = Recorder::input(&rec, 0);
    Chain values{Int(4), Int(4)};
    // With no current instance, a temporary scheme is built, computes 8 and is freed, so instances
    // stays empty.
    FireEvent(Point<&THIMultiElementEx::doWork>(&multi, 0), values.head());
    EXPECT_EQ(rec.texts(), (std::vector<QByteArray>{"8"}));
    EXPECT_EQ(g_instancesAlive, 0);
    EXPECT_TRUE(multi.instances.empty());
}

TEST_F(MultiTest, ExDeletesByPositionAndRefusesSelfDestruction)
{
    THIMultiElementEx multi(2, 1, nullptr);
    multi.setCreateRoutine(AdderScheme::create);
    // The Ex variant builds one instance when the routine is set.
    ASSERT_EQ(multi.instances.size(), 1u);
    // Output 1 of the instance deletes position 0 while that instance is firing it.
    multi.onEvent[1] = Point<&THIMultiElementEx::doDelete>(&multi, 2);
    TData zero;
    SetInteger(zero, 0);
    // Input 1 relays to output 1, which asks to delete position 0 while that instance is still
    // firing; the request is refused with a box and the instance stays.
    FireEvent(Point<&THIMultiElementEx::doWork>(&multi, 1), zero);
    EXPECT_EQ(g_boxes, (std::vector<QByteArray>{"String-Debug: Self destruction is not allowed !!!"}));
    EXPECT_EQ(multi.instances.size(), 1u);

    // Positions out of range leave the single instance in place.
    for (int32_t position : {5, -1})
        FireInteger(Point<&THIMultiElementEx::doDelete>(&multi, 2), position);
    EXPECT_EQ(multi.instances.size(), 1u);
    FireInteger(Point<&THIMultiElementEx::doDelete>(&multi, 2), 0);
    EXPECT_TRUE(multi.instances.empty());
    EXPECT_EQ(multi.current, nullptr);
    EXPECT_EQ(g_instancesAlive, 0);
}

TEST_F(MultiTest, FreeingTheElementFreesItsSubSchemes)
{
    auto *multi = new THIMultiElement(2, 1, nullptr);
    multi->setCreateRoutine(AdderScheme::create);
    auto *ex = new THIMultiElementEx(2, 1, nullptr);
    ex->setCreateRoutine(AdderScheme::create);
    // A second call on Ex adds a second instance, so three schemes are alive before both hosts are
    // deleted.
    ex->setCreateRoutine(AdderScheme::create);
    EXPECT_EQ(g_instancesAlive, 3);
    delete multi;
    delete ex;
}

} // namespace
