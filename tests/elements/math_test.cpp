// SPDX-License-Identifier: GPL-3.0-or-later
// The two-operand arithmetic element.
#include "elements/hiMath.h"
#include "support/HookedTest.h"

namespace {

class MathTest : public HookedTest
{
  protected:
    void SetUp() override
    {
        HookedTest::SetUp();
        math.onResult = rec.input("Result");
        math.onDivByZero = rec.input("DivByZero");
    }
    std::string value()
    {
        TData d;
        PullValue(Point<&THIMath::getValue>(&math), d);
        return Show(d).toStdString();
    }
    THIMath math;
};

TEST_F(MathTest, AddsSubtractsMultipliesAndDivides)
{
    using Input = void (THIMath::*)(TData &, uint16_t);
    struct Case
    {
        Input input;
        uint8_t resultType;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {&THIMath::doAdd, MathRealResult, "Result=9.0"},  {&THIMath::doSub, MathRealResult, "Result=3.0"},
        {&THIMath::doMul, MathRealResult, "Result=18.0"}, {&THIMath::doDiv, MathRealResult, "Result=2.0"},
        {&THIMath::doAdd, MathIntegerResult, "Result=9"}, {&THIMath::doDiv, MathIntegerResult, "Result=2"},
    };
    for (const Case &c : cases) {
        math.ResultType = c.resultType;
        rec.entries.clear();
        Chain chain{Int(6), Int(3)};
        (math.*c.input)(chain.head(), 0);
        EXPECT_EQ(rec.log(), Log{c.expected});
    }
}

TEST_F(MathTest, DivisionByZeroGivesDefaultAndNoValue)
{
    math.Default = 7;
    math.ResultType = MathRealResult;
    fire(Point<&THIMath::doDiv>(&math), Int(5));
    EXPECT_EQ(rec.log(), Log{"DivByZero"});
    EXPECT_EQ(value(), "-");
    fire(Point<&THIMath::doAdd>(&math), Int(5));
    EXPECT_EQ(value(), "5.0");
}

TEST_F(MathTest, ANonZeroOp2PropertyLeavesTheEventToOp1)
{
    math.Op2 = 1;
    math.ResultType = MathIntegerResult;
    fire(Point<&THIMath::doSub>(&math), Real(2.5));
    math.dtOp1 = rec.answer("Op1", Int(10));
    fire(Point<&THIMath::doMul>(&math), Real(2.5));
    EXPECT_EQ(rec.log(), (Log{"Result=2", "Result=10"}));
    EXPECT_EQ(value(), "10");
}

} // namespace
