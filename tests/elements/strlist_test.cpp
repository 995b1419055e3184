// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiArrayRW.h"
#include "elements/hiMT_Add.h"
#include "elements/hiMT_String.h"
#include "elements/hiStrList.h"

#include "support/HookedTest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class StrListTest : public HookedTest
{
  protected:
    QByteArray writeFile(const QString &name, const QByteArray &contents)
    {
        QFile file(m_dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return file.fileName().toUtf8();
    }
    static Texts linesOf(THIStrList &list)
    {
        Texts lines;
        TData array = Ask<&THIStrList::getArray>(list);
        const auto *accessor = static_cast<TArrayAccessor *>(array.ref);
        for (int32_t i = 0; i < accessor->itemCount(); ++i) {
            TData index = Int(i);
            TData line;
            EXPECT_TRUE(accessor->readItem(index, line));
            lines.push_back(line.strValue);
        }
        return lines;
    }

    QTemporaryDir m_dir;
};

TEST_F(StrListTest, LinesEndAtCrOrCrLfButNotAtALoneLf)
{
    const std::vector<std::pair<QByteArray, Texts>> cases = {
        {"a\rb", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb", {"a\nb"}},
        {"a\r", {"a"}},
        {"a\r\n", {"a"}},
        {"a\n", {"a\n"}},
        {"", {}},
        {"\r", {""}},
        {"\r\n\r\n", {"", ""}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\n\rb", {"a\n", "b"}},
        {"a\r\n\nb", {"a", "\nb"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
    };
    for (const auto &[text, lines] : cases) {
        THIStrList fromText;
        fromText.setStrings(text);
        EXPECT_EQ(linesOf(fromText), lines) << text.toPercentEncoding().constData();

        THIStrList fromFile;
        Recorder out;
        fromFile.onLoaded = Recorder::input(&out);
        fromFile.FileName = writeFile("list.txt", text);
        Fire<&THIStrList::doLoad>(fromFile);
        ASSERT_EQ(out.entries.size(), 1u);
        EXPECT_TRUE(IsNone(out.entries[0].value));
        EXPECT_EQ(linesOf(fromFile), lines) << text.toPercentEncoding().constData();
    }
}

TEST_F(StrListTest, LoadOfNoFileLeavesTheListAlone)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder"));
    const std::vector<QByteArray> names = {"", m_dir.filePath("missing.txt").toUtf8(),
                                           m_dir.filePath("folder").toUtf8()};
    for (const QByteArray &name : names) {
        THIStrList list;
        Recorder out;
        list.setStrings("kept");
        list.onLoaded = Recorder::input(&out);
        Fire<&THIStrList::doLoad>(list, Text(name));
        EXPECT_TRUE(out.entries.empty()) << name.constData();
        EXPECT_EQ(linesOf(list), Texts{"kept"}) << name.constData();
    }
}

TEST_F(StrListTest, LoadTakesTheConnectedNameFirstThenThePropertyThenTheEvent)
{
    const QByteArray pointFile = writeFile("point.txt", "from point");
    const QByteArray propertyFile = writeFile("property.txt", "from property");
    const QByteArray eventFile = writeFile("event.txt", "from event");
    Recorder names;
    names.answers[0] = Text(pointFile);
    THIStrList list;
    list.dtFileName = Recorder::answer(&names);
    list.FileName = propertyFile;
    Fire<&THIStrList::doLoad>(list, Text(eventFile));
    EXPECT_EQ(linesOf(list), Texts{"from point"});
    list.dtFileName = TEventPoint();
    Fire<&THIStrList::doLoad>(list, Text(eventFile));
    EXPECT_EQ(linesOf(list), Texts{"from property"});
    list.FileName.clear();
    Fire<&THIStrList::doLoad>(list, Text(eventFile));
    EXPECT_EQ(linesOf(list), Texts{"from event"});
}

TEST_F(StrListTest, GetStringAndText)
{
    THIStrList list;
    Recorder out;
    list.onGotString = Recorder::input(&out);
    list.setStrings("zero\r\none\r\ntwo");
    for (const int32_t index : {1, 0, 2, 3, -1})
        Fire<&THIStrList::doGetString>(list, Int(index));
    Fire<&THIStrList::doGetString>(list); // no index: line 0
    EXPECT_EQ(out.texts(), (Texts{"one", "zero", "two", "", "", "zero"}));
    EXPECT_EQ(Ask<&THIStrList::getText>(list).strValue, "zero\r\none\r\ntwo\r\n");
    list.setStrings("");
    EXPECT_EQ(Ask<&THIStrList::getText>(list).strValue, "");
}

TEST_F(StrListTest, ArrayAccessorIsBuiltOnceAndEditsTheList)
{
    THIStrList list;
    list.setStrings("a\rb");
    const TData first = Ask<&THIStrList::getArray>(list);
    ASSERT_EQ(KindOf(first), KindArray);
    EXPECT_EQ(Ask<&THIStrList::getArray>(list).ref, first.ref);
    const auto *array = static_cast<TArrayAccessor *>(first.ref);

    TData value = Int(7);
    array->appendItem(value);
    for (const TData &index : {Text("1"), Int(5), Int(-1), Text("x")}) {
        TData index1 = index;
        TData written = Text("w");
        array->writeItem(index1, written);
    }
    EXPECT_EQ(linesOf(list), (Texts{"a", "w", "7"}));
    TData outside = Int(3);
    TData item;
    EXPECT_FALSE(array->readItem(outside, item));
}

TEST_F(StrListTest, ArrayRWReadsAnItemOfAPulledArray)
{
    THIStrList list;
    list.setStrings("a\rb\rc");
    THIArrayRW reader;
    Recorder out;
    reader.onItem = Recorder::input(&out);
    reader.dtArray = Point<&THIStrList::getArray>(&list);
    for (const TData &index : {Int(1), Text("2"), Int(3), Text(""), Int(0)})
        Fire<&THIArrayRW::doRead>(reader, index);
    reader.Index = Int(2);
    Fire<&THIArrayRW::doRead>(reader, Int(0)); // the property wins over the event value
    EXPECT_EQ(out.texts(), (Texts{"b", "c", "a", "c"}));

    Recorder notAnArray;
    notAnArray.answers[0] = Text("a\rb");
    reader.dtArray = Recorder::answer(&notAnArray);
    Fire<&THIArrayRW::doRead>(reader, Int(0));
    EXPECT_EQ(out.entries.size(), 4u);
}

TEST_F(StrListTest, MTStringCutsAtEverySeparator)
{
    struct Case
    {
        QByteArray separator, text;
        Texts pieces;
    };
    const std::vector<Case> cases = {
        {",", "a,b", {"a", "b"}},
        {",", "a,b,", {"a", "b", ""}},
        {",", ",a", {"", "a"}},
        {",", "", {""}},
        {";,", "a;b,c", {"a", "b,c"}},
        {",", "abc", {"abc"}},
        {"", QByteArray("a\0b", 3), {"a", "b"}},
        {"", "a,b", {"a,b"}},
    };
    for (const Case &c : cases) {
        THIMT_String element;
        Recorder out;
        element.Char = c.separator;
        element.onValues = Recorder::input(&out);
        Fire<&THIMT_String::doSplit>(element, Text(c.text));
        EXPECT_EQ(out.chains(), std::vector<Texts>{c.pieces}) << c.text.constData();
    }
}

TEST_F(StrListTest, MTAddPutsTheReadValuesFirst)
{
    Chain property{Text("x"), Int(2)};
    Chain incoming{Text("a"), Text("b")};
    Recorder point;
    point.answers[0] = Text("p");
    struct Case
    {
        const TData *property;
        bool connected;
        Texts values;
    };
    const TData empty;
    const std::vector<Case> cases = {
        {&property.head(), false, {"x", "2", "a", "b"}},
        {&property.head(), true, {"p", "a", "b"}},
        {&empty, false, {"a", "b"}},
    };
    for (const Case &c : cases) {
        THIMT_Add element;
        Recorder out;
        element.Data = *c.property;
        if (c.connected) element.dtData = Recorder::answer(&point);
        element.onValues = Recorder::input(&out);
        Fire<&THIMT_Add::doAdd>(element, incoming.head());
        EXPECT_EQ(out.chains(), std::vector<Texts>{c.values});
    }
}

} // namespace
