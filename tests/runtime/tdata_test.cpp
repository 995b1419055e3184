// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/Read.h"
#include "support/Chain.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

// Wraps StringData so that a case can build a text value from a C string in one short call.
TData text(const char *s)
{
    return StringData(s);
}
// Short aliases bound by reference to RealData and IntegerData, so that cases read real(2.5) and
// integer(-3).
constexpr auto &real = RealData;
constexpr auto &integer = IntegerData;

TEST(TDataConversion, TextToInteger)
{
    // Leading digits are read up to the first other character, so "12abc" gives 12 and "0x10"
    // stops at the x with 0; a leading space, a lone sign or a doubled sign gives 0. Values past
    // 32 bits keep only their low 32 bits: 4294967297 is 2^32 + 1 and gives 1, and 2147483648 is
    // 2^31 and wraps to INT32_MIN.
    const struct
    {
        const char *in;
        int32_t out;
    } cases[] = {{"12abc", 12}, {" 12", 0},   {"+7", 7},         {"-", 0},
                 {"", 0},       {"-15", -15}, {"4294967297", 1}, {"2147483648", INT32_MIN},
                 {"--3", 0},    {"0x10", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(ToInteger(text(c.in)), c.out) << c.in;
}

TEST(TDataConversion, ToIndex)
{
    // -1 stands for no index: empty text, non-numeric text, "-0" and an empty value all give it,
    // while integer(-3) passes through unchanged. Text reads its leading digits as ToInteger does
    // ("007" is 7, "5x" is 5, "0abc" is 0), and reals round half to even, so 2.5 gives 2 and 3.5
    // gives 4.
    const struct
    {
        TData in;
        int32_t out;
    } cases[] = {{text(""), -1},   {text("abc"), -1}, {text("0"), 0},   {text("007"), 7},
                 {text("-0"), -1}, {text("5x"), 5},   {TData(), -1},    {integer(-3), -3},
                 {real(2.5), 2},   {real(3.5), 4},    {text("0abc"), 0}};
    // The failure message prints the input through ToString, so an empty value shows as an empty
    // text.
    for (const auto &c : cases)
        EXPECT_EQ(ToIndex(c.in), c.out) << ToString(c.in).constData();
}

TEST(TDataConversion, RealToIntegerRoundsHalfToEven)
{
    // Ties go to the even neighbour and keep their sign (-3.5 gives -4), 0.49 gives 0 and NaN
    // gives 0. 1e10 keeps its low 32 bits: 10000000000 - 2 * 4294967296 = 1410065408.
    const struct
    {
        double in;
        int32_t out;
    } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.49, 0}, {1e10, 1410065408}, {NAN, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(ToInteger(real(c.in)), c.out) << c.in;
}

TEST(TDataConversion, TextToReal)
{
    // Commas and inner spaces are skipped ("1,5" is 15, "12 345" is 12345), a second dot ends the
    // number ("1.2.3" is 1.2), either exponent letter is taken, and "a-1" reads as 1. Overflow
    // clamps to DBL_MAX with its sign, underflow gives 0, and a zero mantissa gives 0 however
    // large the exponent.
    const struct
    {
        const char *in;
        double out;
    } cases[] = {{"1,5", 15},
                 {"1.2.3", 1.2},
                 {"5e2", 500},
                 {"2E-1", 0.2},
                 {" 3", 3},
                 {"abc", 0},
                 {"", 0},
                 {"-1.5", -1.5},
                 {"12 345", 12345},
                 {"+4", 4},
                 {"87.6", 87.6},
                 {"1e-20", 1e-20},
                 {"a-1", 1},
                 // beyond the finite numbers: the largest one with its sign; no NaN
                 {"1e400", DBL_MAX},
                 {"2e308", DBL_MAX},
                 {"-1e400", -DBL_MAX},
                 {"0e99999", 0},
                 {"-0e99999", 0},
                 {"1e-400", 0},
                 {"1e99999", DBL_MAX}};
    for (const auto &c : cases) {
        const double out = ToReal(text(c.in));
        // Checked apart from the value, so that an infinity or NaN is reported as such for every
        // input, the overflowing ones included.
        EXPECT_TRUE(std::isfinite(out)) << c.in;
        EXPECT_DOUBLE_EQ(out, c.out) << c.in;
    }
}

TEST(TDataConversion, RealToText)
{
    // Reals are written with at most 15 significant digits and never with an exponent. So 1e20 is
    // spelled out, 123456789012345678 becomes 123456789012346 followed by zeros, 1/3 stops after
    // fifteen 3s, and 0.1 + 0.2 rounds to "0.3". Negative zero prints as "0", and whole values
    // have no decimal point.
    const struct
    {
        double in;
        const char *out;
    } cases[] = {{87.6, "87.6"},
                 {1.5, "1.5"},
                 {100, "100"},
                 {0.0, "0"},
                 {-0.0, "0"},
                 {1e20, "100000000000000000000"},
                 {1e-20, "0.00000000000000000001"},
                 {123456789012345678.0, "123456789012346000"},
                 {1.0 / 3, "0.333333333333333"},
                 {2.0 / 3, "0.666666666666667"},
                 {0.001, "0.001"},
                 {-2.25, "-2.25"},
                 {71, "71"},
                 {123456789012345.0, "123456789012345"},
                 {0.1 + 0.2, "0.3"}};
    for (const auto &c : cases)
        EXPECT_EQ(ToString(real(c.in)), QByteArray(c.out)) << c.in;
}

TEST(TDataConversion, OtherKindsConvertToNothing)
{
    // A bitmap value needs only the address of some object, so a local int serves.
    TData bitmap;
    int object = 0;
    SetBitmap(bitmap, &object);
    // Neither an empty value nor a bitmap converts: each gives no text, zero numbers and index -1.
    for (const TData &d : {TData(), bitmap}) {
        EXPECT_EQ(ToString(d), QByteArray());
        EXPECT_EQ(ToInteger(d), 0);
        EXPECT_EQ(ToReal(d), 0.0);
        EXPECT_EQ(ToIndex(d), -1);
    }
    EXPECT_EQ(ToString(integer(-42)), QByteArray("-42"));
}

TEST(TDataTests, IsTrueIsFalseOnlyForIntegerZero)
{
    // Only integer 0 counts as false; an empty value, the text "0" and a real 0.0 are all true.
    EXPECT_TRUE(IsTrue(TData()));
    EXPECT_TRUE(IsTrue(text("0")));
    EXPECT_TRUE(IsTrue(real(0.0)));
    EXPECT_TRUE(IsTrue(integer(2)));
    EXPECT_FALSE(IsTrue(integer(0)));
}

TEST(TDataSetters, ClearLinksAndSetNoneKeepsText)
{
    // Each setter and CopyValue drops the chain link of its target. SetNone still leaves the old
    // text in strValue, and CopyValue takes the source's text but not its link.
    TData next = integer(2);
    TData d = text("kept");
    d.nextValue = &next;
    SetNone(d);
    EXPECT_TRUE(IsNone(d));
    EXPECT_EQ(d.nextValue, nullptr);
    EXPECT_EQ(d.strValue, QByteArray("kept"));

    d.nextValue = &next;
    SetInteger(d, 5);
    EXPECT_EQ(d.nextValue, nullptr);

    TData copy;
    TData source = text("x");
    source.nextValue = &next;
    CopyValue(copy, source);
    EXPECT_EQ(copy.strValue, QByteArray("x"));
    EXPECT_EQ(copy.nextValue, nullptr);
}

TEST(TDataChain, AppendAssignAndClear)
{
    TData a = text("a");
    TData b = text("b");
    TData none;
    TData c = text("c");
    a.nextValue = &b;
    b.nextValue = &none;
    none.nextValue = &c;

    TDataChain target;
    target.append(a); // copying stops at the first empty value
    EXPECT_EQ(ChainTexts(target.head()), (Texts{"a", "b"}));
    // A second append adds after the last value already copied, here the "c" that the first append
    // did not reach.
    target.append(c);
    EXPECT_EQ(ChainTexts(target.head()), (Texts{"a", "b", "c"}));

    TDataChain copy;
    copy.append(text("old"));
    // assign replaces the earlier "old" value. After target.clear the copy still reads a, b, c, so
    // its values do not depend on the target's links.
    copy.assign(target.head());
    target.clear();
    EXPECT_TRUE(IsNone(target.head()));
    EXPECT_EQ(target.head().nextValue, nullptr);
    EXPECT_EQ(ChainTexts(copy.head()), (Texts{"a", "b", "c"}));
}

TEST(TDataChain, KeepsItsLinksWhenAHandlerConsumesTheHead)
{
    // ReadInteger returns the head's value and moves the head on to the next link, so two reads
    // leave "3" in front.
    Chain chain{Int(1), Int(2), Int(3)};
    TData &head = chain.head();
    EXPECT_EQ(ReadInteger(head, TEventPoint()), 1);
    EXPECT_EQ(ReadInteger(head, TEventPoint()), 2);
    EXPECT_EQ(ChainTexts(head), Texts{"3"});
    // The consumed head no longer reaches the first link; the chain still frees every link.
    chain.clear();
    // After clear the chain starts again from an empty head, and append fills that head.
    chain.append(Int(5));
    EXPECT_EQ(ChainTexts(chain.head()), Texts{"5"});
}

} // namespace
