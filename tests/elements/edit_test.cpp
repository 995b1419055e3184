// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiBlockFind.h"
#include "elements/hiCopy.h"
#include "elements/hiDelete.h"

#include "support/HookedTest.h"

namespace {

class EditElementsTest : public HookedTest
{
};

struct SpanCase
{
    QByteArray text;
    int32_t position, count;
    uint8_t direction;
    QByteArray copied, afterDelete;
};

const std::vector<SpanCase> SpanCases = {
    {"abcdef", 2, 3, 0, "bcd", "aef"},   {"abcdef", 1, 2, 1, "ef", "abcd"},
    {"abcdef", 1, 3, 1, "def", "abc"},   {"abcdef", 6, 1, 1, "a", "bcdef"},
    {"abcdef", 0, 3, 0, "ab", "abcdef"}, {"abcdef", -1, 4, 0, "ab", "abcdef"},
    {"abcdef", -5, 4, 0, "", "abcdef"},  {"abc", 3, 5, 1, "a", "abc"},
    {"abcdef", 5, 10, 0, "ef", "abcd"},  {"abcdef", 6, 1, 0, "f", "abcde"},
    {"abcdef", 7, 1, 0, "", "abcdef"},   {"abcdef", 2, 0, 0, "", "abcdef"},
    {"abcdef", 2, -1, 0, "", "abcdef"},  {"abcdef", 2147483647, 2147483647, 1, "", "abcdef"},
};

// Position and count come either from the properties or, with the properties empty, from the chain.
TEST_F(EditElementsTest, CopyAndDeleteTakeTheSameSpan)
{
    for (const bool fromProperties : {true, false}) {
        for (const SpanCase &c : SpanCases) {
            THICopy copy;
            THIDelete del;
            Recorder out;
            copy.onCopied = Recorder::input(&out, 0);
            del.onDeleted = Recorder::input(&out, 1);
            copy.Direction = del.Direction = c.direction;
            if (fromProperties) {
                copy.Position = del.Position = c.position;
                copy.Count = del.Count = c.count;
            }
            Chain chain =
                fromProperties ? Chain{Text(c.text)} : Chain{Text(c.text), Int(c.position), Int(c.count)};
            Fire<&THICopy::doCopy>(copy, chain.head());
            Fire<&THIDelete::doDelete>(del, chain.head());
            EXPECT_EQ(out.texts(), (Texts{c.copied, c.afterDelete}))
                << c.text.constData() << " " << c.position << " " << c.count << " " << int(c.direction);
        }
    }
}

TEST_F(EditElementsTest, CopyAndDeleteOfAnEmptyTextDoNothing)
{
    THICopy copy;
    THIDelete del;
    Recorder out;
    copy.onCopied = Recorder::input(&out);
    del.onDeleted = Recorder::input(&out);
    copy.Position = del.Position = 1;
    copy.Count = del.Count = 1;
    Fire<&THICopy::doCopy>(copy, Text(""));
    Fire<&THIDelete::doDelete>(del, Text(""));
    EXPECT_TRUE(out.entries.empty());
}

struct BlockCase
{
    const char *name;
    QByteArray text, start, end;
    uint8_t include = 0, replace = 0;
    QByteArray newText;
    uint8_t confirmFlag = 0;
    int confirm = -1; // answer of the Confirm point, -1 when it is not connected
    Texts blocks;
    bool notFound;
    QByteArray result;
};

const std::vector<BlockCase> BlockCases = {
    {"second block open", "x<1>y<2", "<", ">", 0, 0, "", 0, -1, {"1"}, true, "x<1>y<2"},
    {"two blocks", "a<1>b<22>c", "<", ">", 0, 0, "", 0, -1, {"1", "22"}, false, "a<1>b<22>c"},
    {"with markers", "a<1>b<22>c", "<", ">", 1, 0, "", 0, -1, {"<1>", "<22>"}, false, "a<1>b<22>c"},
    {"no start marker", "abc", "<", ">", 0, 0, "", 0, -1, {}, true, "abc"},
    {"empty start marker", "a<1>", "", ">", 0, 0, "", 0, -1, {}, true, "a<1>"},
    {"empty end marker", "a<1>", "<", "", 0, 0, "", 0, -1, {}, true, "a<1>"},
    {"long markers", "x{{a}}y{{b}}", "{{", "}}", 0, 0, "", 0, -1, {"a", "b"}, false, "x{{a}}y{{b}}"},
    {"same markers", "a|1|b|2|c", "|", "|", 0, 0, "", 0, -1, {"1", "2"}, false, "a|1|b|2|c"},
    {"replace inside", "a<1>b<22>c", "<", ">", 0, 1, "X", 0, -1, {"1", "22"}, false, "a<X>b<X>c"},
    {"replace whole", "a<1>b<22>c", "<", ">", 1, 1, "X", 0, -1, {"<1>", "<22>"}, false, "aXbXc"},
    {"remove whole", "a<1>b<22>c", "<", ">", 1, 1, "", 0, -1, {"<1>", "<22>"}, false, "abc"},
    {"remove inside", "a<1>b<22>c", "<", ">", 0, 1, "", 0, -1, {"1", "22"}, false, "a<>b<>c"},
    {"new text not searched", "<1><2>", "<", ">", 1, 1, "<x>", 0, -1, {"<1>", "<2>"}, false, "<x><x>"},
    {"last block open", "a<1>b<2", "<", ">", 1, 1, "X", 0, -1, {"<1>"}, true, "aXb<2"},
    {"confirm unconnected", "a<1>b", "<", ">", 1, 1, "X", 1, -1, {"<1>"}, false, "a<1>b"},
    {"confirm refused", "a<1>b", "<", ">", 1, 1, "X", 1, 0, {"<1>"}, false, "a<1>b"},
    {"confirm given", "a<1>b<2>", "<", ">", 1, 1, "X", 1, 1, {"<1>", "<2>"}, false, "aXbX"},
    // a refused block's end marker starts the next block; the last one then has no end
    {"refused block goes on at its end marker",
     "|1|2|",
     "|",
     "|",
     0,
     1,
     "X",
     1,
     0,
     {"1", "2"},
     true,
     "|1|2|"},
};

TEST_F(EditElementsTest, BlockFindFiresEachBlockAndReplacesOnRequest)
{
    enum Out : uint16_t { Block, Result, NotFound };
    for (const BlockCase &c : BlockCases) {
        THIBlockFind element;
        Recorder out;
        Recorder confirm;
        element.StartMark = c.start;
        element.EndMark = c.end;
        element.IncludeMarkers = c.include;
        element.ReplaceMode = c.replace;
        element.NewText = c.newText;
        element.ConfirmFlag = c.confirmFlag;
        if (c.confirm >= 0) {
            confirm.answers[0] = Int(c.confirm);
            element.dtConfirm = Recorder::answer(&confirm);
        }
        element.onBlock = Recorder::input(&out, Block);
        element.onResult = Recorder::input(&out, Result);
        element.onNotFound = Recorder::input(&out, NotFound);
        Fire<&THIBlockFind::doSearch>(element, Text(c.text));
        EXPECT_EQ(out.texts(Block), c.blocks) << c.name;
        EXPECT_EQ(out.texts(NotFound).size(), c.notFound ? 1u : 0u) << c.name;
        EXPECT_EQ(out.texts(Result), Texts{c.result}) << c.name;
        EXPECT_EQ(out.order().back(), Result) << c.name;
    }
}

} // namespace
