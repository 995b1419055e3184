// SPDX-License-Identifier: GPL-3.0-or-later
// The expression evaluator: grammar, functions, argument references and error reports.
#include "elements/hiMathParse.h"
#include "runtime/MessageBox.h"
#include "support/HookedTest.h"

#include <QString>
#include <QStringList>
#include <cmath>
#include <numbers>

namespace {

struct Outcome
{
    bool ok;
    double value; // the result, or the error code
    int position;
};

class MathParseTest : public HookedTest
{
  protected:
    // Evaluates `expression` with a real result; `event` is the incoming record.
    Outcome calc(const QByteArray &expression, const TData &event = TData())
    {
        parse.setMathStr(expression);
        return calcAgain(event);
    }
    Outcome calcAgain(const TData &event = TData())
    {
        rec.entries.clear();
        TData record = event;
        FireEvent(Point<&THIMathParse::doCalc>(&parse), record);
        EXPECT_EQ(rec.entries.size(), 1u);
        if (rec.entries.empty()) return {false, -1, parse.position()};
        const Recorder::Entry &last = rec.entries.back();
        return {last.name == "Result", ToReal(last.value), parse.position()};
    }

    void SetUp() override
    {
        HookedTest::SetUp();
        parse.ResultType = MathRealResult;
        parse.onResult = rec.input("Result");
        parse.onError = rec.input("Error");
    }
    THIMathParse parse{2};
};

TEST_F(MathParseTest, EvaluatesByPrecedenceAndAssociativity)
{
    const std::vector<std::pair<QByteArray, double>> cases = {
        {"2*(-3)", -6},   {"-2^2", 4},        {"2^3^2", 64},     {"1 and 0 + 1", 1}, {"7 div 2", 3},
        {"-7 mod 3", -1}, {"7.6 div 2", 4},   {"7 mod -3", 1},   {"$1F + 0x10", 47}, {"$ff", 255},
        {"1 + 2 * 3", 7}, {"(1 + 2) * 3", 9}, {"10 - 4 - 3", 3}, {"64 / 4 / 2", 8},  {"1 / 4", 0.25},
        {"- 3 + 5", 2},   {"+3", 3},          {"1<2<3", 1},      {"3>2>1", 0},       {"2 <= 2", 1},
        {"2>=3", 0},      {"1 = 1.0", 1},     {"1 < 2 + 0", 1},  {"2 ^ (-1)", 0.5},  {"0^0", 1},
        {"4^0.5", 2},     {"0^0.5", 0},       {"(-2)^3", -8},    {"1.5e3", 1500},    {"2 E -1", 0.2},
        {"1e+2", 100},    {".5", 0.5},        {"5.", 5},         {"1e-999", 0},      {"1 xor 1", 0},
        {"0 or 2", 1},    {"2 and 3", 1},     {"\t2 *\t3 ", 6},
    };
    for (const auto &[expression, expected] : cases) {
        const Outcome out = calc(expression);
        EXPECT_TRUE(out.ok) << expression.constData();
        EXPECT_DOUBLE_EQ(out.value, expected) << expression.constData();
        EXPECT_EQ(out.position, -1) << expression.constData();
    }
}

TEST_F(MathParseTest, EvaluatesFunctionsAndConstants)
{
    const double pi = std::numbers::pi;
    const std::vector<std::pair<QByteArray, double>> cases = {
        {"round(7.25, 0.5)", 7},
        {"min(3, 1, 2)", 1},
        {"log(2, 8)", 3},
        {"log(10, 1000)", 3},
        {"max(1, 5, 3)", 5},
        {"min(4)", 4},
        {"round(2.5)", 2},
        {"ROUND(3.5)", 4},
        {"trunc(-2.7)", -2},
        {"frac(2.75)", 0.75},
        {"trunc(7.3, 2)", 6},
        {"frac(-2.5)", -0.5},
        {"floor(-1.5)", -2},
        {"ceil(1.2)", 2},
        {"odd(3)", 1},
        {"even(3)", 0},
        {"odd(2.5)", 0},
        {"even(-4)", 1},
        {"sign(-5)", -1},
        {"sign(0)", 0},
        {"abs(-2)", 2},
        {"sqr(3)", 9},
        {"sqrt(16)", 4},
        {"lg(1000)", 3},
        {"ln(e)", 1},
        {"exp(0)", 1},
        {"pi", pi},
        {"Pi * 2", 2 * pi},
        {"sin(pi/2)", 1},
        {"cos(0)", 1},
        {"tg(0)", 0},
        {"ctg(pi/4)", 1},
        {"arctg(1)*4", pi},
        {"arcsin(1)", pi / 2},
        {"arccos(1)", 0},
        {"arcctg(0)", pi / 2},
        {"arcctg(-1)", 3 * pi / 4},
        {"atan(1, 1)", pi / 4},
        {"ch(0)", 1},
        {"sh(0)", 0},
        {"th(0)", 0},
        {"cth(1)", 1 / std::tanh(1.0)},
        {"arcsh(0)", 0},
        {"arcch(1)", 0},
        {"arcth(0)", 0},
        {"arccth(2)", std::atanh(0.5)},
        {"max(min(3, 2), 1) + 1", 3},
    };
    for (const auto &[expression, expected] : cases) {
        const Outcome out = calc(expression);
        EXPECT_TRUE(out.ok) << expression.constData();
        EXPECT_NEAR(out.value, expected, 1e-12) << expression.constData();
    }
}

TEST_F(MathParseTest, ReportsSyntaxAndCalculationErrorsWithTheirPosition)
{
    struct Case
    {
        QByteArray expression;
        int16_t code;
        int position; // -2: not checked
    };
    const std::vector<Case> cases = {
        {"2*-3", MathSyntaxError, 2},      {"3 +", MathSyntaxError, 3},
        {"1/0", MathCalcError, 3},         {"%3", MathSyntaxError, 2},
        {"", MathSyntaxError, 0},          {"(1", MathSyntaxError, 2},
        {"2 # 3", MathSyntaxError, 3},     {"1 2", MathSyntaxError, 3},
        {"2^-1", MathSyntaxError, 2},      {"--3", MathSyntaxError, 1},
        {"sin(1, 2)", MathSyntaxError, 6}, {"log(2)", MathSyntaxError, 6},
        {"foo(1)", MathSyntaxError, 3},    {"sin 1", MathSyntaxError, 5},
        {".", MathSyntaxError, 1},         {"1e", MathSyntaxError, 2},
        {"1 e x", MathSyntaxError, 3},     {"$", MathSyntaxError, 1},
        {"0xg", MathSyntaxError, 2},       {"%", MathSyntaxError, 1},
        {"%a", MathSyntaxError, 2},        {"%1.5", MathSyntaxError, 4},
        {"div 2", MathSyntaxError, 3},     {"1 <> 2", MathSyntaxError, 4},
        {"sqrt(-1)", MathCalcError, -2},   {"ln(0)", MathCalcError, -2},
        {"log(0, 8)", MathCalcError, -2},  {"log(1, 8)", MathCalcError, -2},
        {"5 mod 0", MathCalcError, -2},    {"5 div 0.4", MathCalcError, -2},
        {"exp(1000)", MathCalcError, -2},  {"0^(-1)", MathCalcError, -2},
        {"ctg(0)", MathCalcError, -2},     {"arcsin(2)", MathCalcError, -2},
        {"(-8)^(1/3)", MathCalcError, -2}, {"1e999", MathCalcError, -2},
        {"1 e- x", MathSyntaxError, 3},    {"10^400", MathCalcError, -2},
        {"odd(1e300)", MathCalcError, -2}, {"1/0 > 1", MathCalcError, 5},
    };
    for (const Case &c : cases) {
        const Outcome out = calc(c.expression);
        EXPECT_FALSE(out.ok) << c.expression.constData();
        EXPECT_EQ(out.value, c.code) << c.expression.constData();
        EXPECT_EQ(parse.errorCode(), c.code) << c.expression.constData();
        if (c.position != -2) {
            EXPECT_EQ(out.position, c.position) << c.expression.constData();
        }
    }
}

TEST_F(MathParseTest, DeepNestingIsASyntaxErrorNotAStackOverflow)
{
    const int limit = TMathParser::MaxNesting;
    // Brackets and function calls both count; the limit itself still evaluates.
    const auto nest = [](const char *open, const char *close, int depth) {
        return QByteArray(open).repeated(depth) + "1" + QByteArray(close).repeated(depth);
    };
    const struct
    {
        QByteArray expression;
        bool ok;
    } cases[] = {
        {nest("(", ")", limit), true},
        {nest("-(", ")", limit), true},
        {nest("abs(", ")", limit), true},
        {nest("(", ")", limit + 1), false},
        {nest("sin(", ")", limit + 1), false},
        {nest("(", ")", 4000), false},
        {QByteArray("(").repeated(100000), false},
    };
    for (const auto &c : cases) {
        const Outcome out = calc(c.expression);
        EXPECT_EQ(out.ok, c.ok) << c.expression.size();
        EXPECT_EQ(out.value, c.ok ? 1 : MathSyntaxError) << c.expression.size();
    }
    // Reported where the contents of the first bracket too many begin.
    EXPECT_EQ(calc(nest("(", ")", 4000)).position, limit + 2);
}

TEST_F(MathParseTest, UnconnectedArgumentsTakeTheChainInOrderOfFirstUse)
{
    Chain chain{Real(1.5), Int(2)};
    EXPECT_DOUBLE_EQ(calc("%1+%2 + 3", chain.head()).value, 6.5);
    EXPECT_DOUBLE_EQ(calc("%2 - %1 + %2", chain.head()).value, 1.5 - 2 + 1.5);
    EXPECT_DOUBLE_EQ(calc("%1 * 2", Text("4")).value, 8);
    EXPECT_DOUBLE_EQ(calc("%1 + %2").value, 0);
}

TEST_F(MathParseTest, ReadsEachConnectedArgumentOncePerEvaluation)
{
    parse.dtX[0] = rec.answer("X1", Real(3));
    EXPECT_DOUBLE_EQ(calc("%1 + %1 * %1", Int(100)).value, 12);
    EXPECT_EQ(rec.pulls("X1"), 1);
    EXPECT_DOUBLE_EQ(calcAgain().value, 12);
    EXPECT_EQ(rec.pulls("X1"), 2);
}

TEST_F(MathParseTest, ConvertsCelsiusToFahrenheit)
{
    double celsius = 0;
    parse.dtX[0] = rec.answer("X1", [&celsius](TData &d) { SetReal(d, celsius); });
    parse.setMathStr("round(32+(%1*1.8))");
    for (const auto &[c, f] : std::vector<std::pair<double, double>>{{21.5, 71}, {25, 77}, {-40, -40}}) {
        celsius = c;
        EXPECT_EQ(calcAgain().value, f) << c;
        EXPECT_EQ(KindOf(rec.entries.back().value), KindReal);
    }
}

TEST_F(MathParseTest, LastResultIsDefaultAtFirstAndAfterAnError)
{
    parse.setDefault(5);
    EXPECT_DOUBLE_EQ(calc("%0 + 1").value, 6);
    EXPECT_DOUBLE_EQ(calcAgain().value, 7);
    EXPECT_FALSE(calc("1/0").ok);
    EXPECT_DOUBLE_EQ(calc("%0 + 1").value, 6);
}

TEST_F(MathParseTest, IntegerResultTypeRoundsHalvesToEven)
{
    parse.ResultType = MathIntegerResult;
    for (const auto &[expression, expected] : std::vector<std::pair<QByteArray, std::string>>{
             {"2.5", "Result=2"}, {"3.5", "Result=4"}, {"-0.6", "Result=-1"}}) {
        calc(expression);
        EXPECT_EQ(rec.log(), Log{expected}) << expression.constData();
    }
}

TEST_F(MathParseTest, DegreesModeScalesTrigonometry)
{
    parse.setAngleMode(MathDegrees);
    EXPECT_NEAR(calc("sin(90)").value, 1, 1e-12);
    EXPECT_NEAR(calc("arcsin(1)").value, 90, 1e-12);
    EXPECT_NEAR(calc("atan(1, 1)").value, 45, 1e-12);
}

// An empty answer carrying "MathParse Exception" passes an error on: a syntax error for an integer slot
// of 0 or less, a calculation error otherwise; any other empty answer reads as 0.
TEST_F(MathParseTest, AnEmptyArgumentCanCarryAnError)
{
    struct Case
    {
        QByteArray text;
        int32_t code;
        Outcome expected;
    };
    const std::vector<Case> cases = {
        {"MathParse Exception", 0, {false, MathSyntaxError, 0}},
        {"MathParse Exception", 3, {false, MathCalcError, 0}},
        {"other", 3, {true, 1, -1}},
    };
    for (const Case &c : cases) {
        TData answer;
        answer.intValue = c.code;
        answer.strValue = c.text;
        parse.dtX[0] = rec.answer("X1", answer);
        const Outcome out = calc("%1 + 1");
        EXPECT_EQ(out.ok, c.expected.ok) << c.text.constData();
        EXPECT_EQ(out.value, c.expected.value) << c.text.constData();
    }
}

TEST_F(MathParseTest, CallsAnArgumentWithAValue)
{
    parse.dtX[0] = rec.answer("X1", [](TData &d) { SetReal(d, ToReal(d) * 2); });
    EXPECT_DOUBLE_EQ(calc("%1(3) + %1(1 + 1)").value, 10);
    EXPECT_EQ(rec.pulls("X1"), 2);
    parse.dtX[1] = rec.answer("X2", [](TData &d) { SetNone(d); });
    EXPECT_EQ(calc("%2(1)").value, MathCalcError);
}

class ArrayOwner : public TDebug
{
  public:
    ArrayOwner()
    {
        accessor.read = [](TDebug *owner, TData &index, TData &result) {
            const auto &values = static_cast<ArrayOwner *>(owner)->items;
            const int32_t i = ToIndex(index);
            if (i < 0 || i >= int32_t(values.size())) return false;
            SetInteger(result, values[i]);
            return true;
        };
        accessor.readOwner = this;
    }
    std::vector<int32_t> items{10, 20, 30};
    TArrayAccessor accessor;
};

struct Table : TMatrix
{
    void item(int32_t row, int32_t column, TData &out) override
    {
        if (row >= 0 && row < 3 && column >= 0 && column < 3) SetInteger(out, row * 10 + column);
    }
};

TEST_F(MathParseTest, ReadsArrayAndMatrixItems)
{
    ArrayOwner array;
    Table table;
    TData arrayValue;
    SetArray(arrayValue, &array.accessor);
    TData matrixValue;
    SetMatrix(matrixValue, &table);
    parse.dtX[0] = rec.answer("X1", arrayValue);
    parse.dtX[1] = rec.answer("X2", matrixValue);
    const std::vector<std::pair<QByteArray, Outcome>> cases = {
        {"%1[1]", {true, 20, -1}},    {"%1[0.6 + 1]", {true, 30, -1}}, {"%1[3]", {false, 1, 0}},
        {"%2[2, 1]", {true, 21, -1}}, {"%2[1.5, 0]", {true, 20, -1}},  {"%2[3, 0]", {false, 1, 0}},
        {"%1[0, 0]", {false, 1, 0}},  {"%2[0]", {false, 1, 0}},        {"%1[1", {false, 0, 0}},
    };
    for (const auto &[expression, expected] : cases) {
        const Outcome out = calc(expression);
        EXPECT_EQ(out.ok, expected.ok) << expression.constData();
        EXPECT_EQ(out.value, expected.value) << expression.constData();
    }
}

std::vector<std::pair<QByteArray, QByteArray>> g_boxes;
QStringList g_log;

void recordBox(const QByteArray &text, const QByteArray &caption)
{
    g_boxes.emplace_back(text, caption);
}

void recordLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_log << message;
}

// Nothing waits on a box on an unattended station: with Error unconnected an error gives no result and a
// log line saying what went wrong where.
TEST_F(MathParseTest, LogsAnErrorWhenErrorIsNotConnected)
{
    parse.onError = TEventPoint();
    const TMessageBoxFunction before = SetMessageBoxFunction(recordBox);
    const QtMessageHandler previousHandler = qInstallMessageHandler(recordLog);
    g_boxes.clear();
    g_log.clear();
    TData hugeValue;
    SetString(hugeValue, "1e400");
    parse.dtX[0] = rec.answer("X1", hugeValue);
    for (const QByteArray expression : {"3 +", "1/0", "round(32+(%1*1.8))"}) {
        parse.setMathStr(expression);
        fire(Point<&THIMathParse::doCalc>(&parse));
    }
    qInstallMessageHandler(previousHandler);
    SetMessageBoxFunction(before);
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_EQ(g_log, (QStringList{QStringLiteral("MathParse: syntax error at position 3 of \"3 +\""),
                                  QStringLiteral("MathParse: calculation error at position 3 of \"1/0\""),
                                  QStringLiteral("MathParse: calculation error at position 17 of "
                                                 "\"round(32+(%1*1.8))\"")}));
    EXPECT_TRUE(rec.entries.empty());
}

} // namespace
