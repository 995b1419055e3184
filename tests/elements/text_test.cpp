// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiLength.h"
#include "elements/hiStrCase.h"
#include "elements/hiStrCat.h"
#include "elements/hiStrPart.h"
#include "elements/hiTrim.h"
#include "shared/Codepage.h"

#include "support/HookedTest.h"

namespace {

class TextElementsTest : public HookedTest
{
};

TEST_F(TextElementsTest, StrCatTakesPropertiesFirstThenTheIncomingValues)
{
    struct Case
    {
        QByteArray str1, str2;
        Texts incoming;
        QByteArray expected;
    };
    const std::vector<Case> cases = {
        {"", "", {"a", "b"}, "ab"}, {"x", "", {"y", "z"}, "xy"}, {"", "z", {"y"}, "yz"},
        {"x", "z", {"y"}, "xz"},    {"", "", {"a"}, "a"},
    };
    for (const Case &c : cases) {
        THIStrCat element;
        Recorder out;
        element.Str1 = c.str1;
        element.Str2 = c.str2;
        element.onConcatenated = Recorder::input(&out);
        Chain chain(c.incoming);
        Fire<&THIStrCat::doConcat>(element, chain.head());
        EXPECT_EQ(out.texts(), Texts{c.expected}) << c.expected.constData();
        EXPECT_EQ(Ask<&THIStrCat::getResult>(element).strValue, c.expected);
    }
}

TEST_F(TextElementsTest, StrPartSplitsAtTheFirstSeparator)
{
    enum Out : uint16_t { Before, After, NotFound };
    struct Case
    {
        QByteArray separator;
        uint8_t order;
        QByteArray text;
        std::vector<uint16_t> outputs;
        Texts values;
    };
    const std::vector<Case> cases = {
        {"=", 0, "A=B=C", {Before, After}, {"A", "B=C"}},
        {"=", 1, "A=B=C", {After, Before}, {"B=C", "A"}},
        {"=", 0, "A=", {Before, After}, {"A", ""}},
        {"=", 0, "=A", {Before, After}, {"", "A"}},
        {"=", 0, "ABC", {NotFound}, {"ABC"}},
        {"=>", 0, "a=b", {NotFound}, {"a=b"}},
        {"=>", 0, "a=b=>c", {Before, After}, {"a", "b=>c"}},
        {"", 0, "A=B", {}, {}},
        {"=", 0, "", {}, {}},
    };
    for (const Case &c : cases) {
        THIStrPart element;
        Recorder out;
        element.Char = c.separator;
        element.OutputOrder = c.order;
        element.onBefore = Recorder::input(&out, Before);
        element.onAfter = Recorder::input(&out, After);
        element.onNotFound = Recorder::input(&out, NotFound);
        Fire<&THIStrPart::doSplit>(element, Text(c.text));
        EXPECT_EQ(out.order(), c.outputs) << c.text.constData();
        EXPECT_EQ(out.texts(), c.values) << c.text.constData();
    }
}

TEST_F(TextElementsTest, TrimStripsTheEndsAndSqueezesInnerSpaces)
{
    const std::vector<std::pair<QByteArray, QByteArray>> cases = {
        {"  a   b  ", "a b"},
        {"\t\r\n x \x01", "x"},
        {QByteArray("\0a\0", 3), "a"},
        {"a\t\tb", "a\t\tb"},
        {"a \t  b", "a \t b"},
        {"a\r\n\r\nb", "a\r\n\r\nb"},
        {"   ", ""},
        {"", ""},
    };
    for (const auto &[text, expected] : cases) {
        THITrim element;
        Recorder out;
        element.onTrimmed = Recorder::input(&out);
        Fire<&THITrim::doTrim>(element, Text(text));
        EXPECT_EQ(out.texts(), Texts{expected});
        EXPECT_EQ(Ask<&THITrim::getResult>(element).strValue, expected);
    }
}

TEST_F(TextElementsTest, LengthCountsBytes)
{
    const std::vector<std::pair<QByteArray, int32_t>> cases = {
        {"abc", 3}, {"", 0}, {ToCp1251(u"Привет"_qs), 6}, {QByteArray("a\0b", 3), 3}};
    for (const auto &[text, expected] : cases) {
        THILength element;
        Recorder out;
        element.onLength = Recorder::input(&out);
        Fire<&THILength::doMeasure>(element, Text(text));
        ASSERT_EQ(out.entries.size(), 1u);
        EXPECT_EQ(KindOf(out.entries[0].value), KindInteger);
        EXPECT_EQ(out.entries[0].value.intValue, expected);
        EXPECT_EQ(Ask<&THILength::getResult>(element).intValue, expected);
    }
}

TEST_F(TextElementsTest, StrCaseUpperCasesLatinAndCyrillic)
{
    const std::vector<std::pair<QString, QString>> cases = {
        {u"abc xyz 123"_qs, u"ABC XYZ 123"_qs},           {u"привет, мир"_qs, u"ПРИВЕТ, МИР"_qs},
        {u"ёжик съел яблоко"_qs, u"ЁЖИК СЪЕЛ ЯБЛОКО"_qs}, {u"їжак і ґанок є"_qs, u"ЇЖАК І ҐАНОК Є"_qs},
        {u"Mixed Текст"_qs, u"MIXED ТЕКСТ"_qs},           {u"АБВ ABC"_qs, u"АБВ ABC"_qs},
    };
    for (const auto &[text, expected] : cases) {
        THIStrCase element;
        Recorder out;
        element.onConverted = Recorder::input(&out);
        Fire<&THIStrCase::doConvert>(element, Text(ToCp1251(text)));
        EXPECT_EQ(out.texts(), Texts{ToCp1251(expected)}) << text.toStdString();
    }
}

} // namespace
