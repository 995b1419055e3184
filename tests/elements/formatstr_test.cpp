// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiFormatStr.h"

#include "support/HookedTest.h"

namespace {

struct FormatCase
{
    const char *name;
    QByteArray mask;
    uint16_t argCount;
    Texts args; // argument i+1; fewer than argCount leaves the rest empty
    QByteArray expected;
};

const Texts AtoJ = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};

const std::vector<FormatCase> FormatCases = {
    {"one tag", "TEXT=%1", 1, {"ABC"}, "TEXT=ABC"},
    {"escaped percent is no tag", "%1%%2", 2, {"a", "b"}, "a%2"},
    {"escaped percents in a row", "%%%%%1", 1, {"a"}, "%%a"},
    {"odd percent run", "%%%1", 1, {"a"}, "%a"},
    {"%10 is not tag 1", "%10", 1, {"x"}, "%10"},
    {"%10 with ten arguments", "%10", 10, AtoJ, "J"},
    {"tag before an argument", "%2%1", 2, {"5", "x"}, "x5"},
    {"paged PS", "PS%1%2%3%4%5%6%7%8%9%10\r\n", 10, AtoJ, "PSABCDEFGHIJ\r\n"},
    {"argument holding a later tag", "%1", 2, {"%2", "y"}, "y"},
    {"argument holding its own tag", "%1", 1, {"%1"}, "%1"},
    {"argument holding an earlier tag", "%2", 2, {"a", "%1"}, "%1"},
    {"tag above N stays", "%12 %1", 11, {"a"}, "%12 a"},
    {"tag used twice", "%1-%1", 1, {"z"}, "z-z"},
    // Every byte of an argument and of the mask comes out as it went in, NUL and 1 included.
    {"argument keeps its byte 1",
     "%1",
     1,
     {"a\x01"
      "b"},
     "a\x01"
     "b"},
    {"argument keeps its NUL", "%1", 1, {QByteArray("a\0b", 3)}, QByteArray("a\0b", 3)},
    {"NUL and 1 in a PS text",
     "PS%1",
     1,
     {QByteArray("AB\0CD\x01"
                 "EFG",
                 8)},
     QByteArray("PSAB\0CD\x01"
                "EFG",
                10)},
    {"NUL and 1 in the mask", QByteArray("\0%1\x01", 4), 1, {"x"}, QByteArray("\0x\x01", 3)},
    {"a NUL is no escaped percent",
     QByteArray("%1\0"
                "2",
                4),
     2,
     {"a", "b"},
     QByteArray("a\0"
                "2",
                3)},
    {"missing argument is empty", "%1-%2", 2, {"a"}, "a-"},
    {"no tags", "plain", 3, {"a", "b", "c"}, "plain"},
    {"empty mask", "", 1, {"a"}, ""},
};

class FormatStrTest : public HookedTest, public ::testing::WithParamInterface<bool>
{
  protected:
    // Formats with the arguments as one incoming chain, or answered by connected data points.
    QByteArray format(THIFormatStr &element, const FormatCase &c)
    {
        Recorder out;
        Recorder args;
        element.Mask = c.mask;
        element.onFormatted = Recorder::input(&out);
        const bool connected = GetParam();
        for (uint16_t i = 0; connected && i < c.argCount; ++i) {
            args.answers[i] = Text(i < c.args.size() ? c.args[i] : QByteArray());
            element.dtArg[i] = Recorder::answer(&args, i);
        }
        Chain chain(connected ? Texts() : c.args);
        Fire<&THIFormatStr::doFormat>(element, chain.head());
        EXPECT_EQ(out.texts().size(), 1u);
        return out.texts().empty() ? QByteArray() : out.texts().front();
    }
};

TEST_P(FormatStrTest, FillsTheMaskByTheTagRules)
{
    for (const FormatCase &c : FormatCases) {
        THIFormatStr element(c.argCount);
        EXPECT_EQ(format(element, c), c.expected) << c.name;
        EXPECT_EQ(Ask<&THIFormatStr::getResult>(element).strValue, c.expected) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Arguments, FormatStrTest, ::testing::Values(false, true),
                         [](const auto &param) { return param.param ? "ConnectedPoints" : "IncomingChain"; });

class FormatStrReadTest : public HookedTest
{
};

TEST_F(FormatStrReadTest, ConnectedPointWinsAndTheChainFeedsTheOthers)
{
    THIFormatStr element(2);
    Recorder out;
    Recorder args;
    args.answers[0] = Text("P");
    element.Mask = "%1%2";
    element.dtArg[0] = Recorder::answer(&args, 0);
    element.onFormatted = Recorder::input(&out);
    Chain chain{Text("Q"), Text("R")};
    Fire<&THIFormatStr::doFormat>(element, chain.head());
    EXPECT_EQ(out.texts(), Texts{"PQ"});
}

TEST_F(FormatStrReadTest, NumbersAreWrittenByTheTextRules)
{
    THIFormatStr element(2);
    Recorder out;
    element.Mask = "PT%1/%2";
    element.onFormatted = Recorder::input(&out);
    Chain chain{Int(11), Real(87.6)};
    Fire<&THIFormatStr::doFormat>(element, chain.head());
    EXPECT_EQ(out.texts(), Texts{"PT11/87.6"});
}

} // namespace
