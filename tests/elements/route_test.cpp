// SPDX-License-Identifier: GPL-3.0-or-later
// Routing by index and data relays.
#include "elements/hiGetIndexData.h"
#include "elements/hiIndexToChanel.h"
#include "support/HookedTest.h"

namespace {

class IndexToChanelTest : public HookedTest
{
  protected:
    IndexToChanelTest()
    {
        for (int i = 0; i < 4; ++i)
            route.onEvent[i] = rec.input("Out" + QByteArray::number(i));
    }
    THIIndexToChanel route{4};
};

TEST_F(IndexToChanelTest, RoutesTheValueToTheOutputOfTheIndex)
{
    struct Case
    {
        std::vector<TData> chain;
        TData dataProperty;
        Log expected;
    };
    const std::vector<Case> cases = {
        {{Int(2), Text("v")}, TData(), {"Out2=\"v\""}},
        {{Int(0)}, TData(), {"Out0"}},
        {{Int(3), Text("v")}, Int(7), {"Out3=7"}},
        {{Text("1"), Real(1.5)}, TData(), {"Out1=1.5"}},
        {{Int(4), Text("v")}, TData(), {}},
        {{Int(-1), Text("v")}, TData(), {}},
    };
    for (const Case &c : cases) {
        route.Data = c.dataProperty;
        rec.entries.clear();
        Chain chain{};
        for (const TData &v : c.chain)
            chain.append(v);
        FireEvent(Point<&THIIndexToChanel::doRoute>(&route), chain.head());
        EXPECT_EQ(rec.log(), c.expected) << "index " << ToInteger(c.chain[0]);
    }
}

TEST_F(IndexToChanelTest, ReadsItsPointsBeforeTheEvent)
{
    route.dtIndex = rec.answer("Index", Int(1));
    route.dtData = rec.answer("Data", Text("pulled"));
    fire(Point<&THIIndexToChanel::doRoute>(&route), Int(3));
    EXPECT_EQ(rec.log(), Log{"Out1=\"pulled\""});
}

class GetDataTest : public HookedTest
{
  protected:
    static TData pull(const TEventPoint &point)
    {
        TData d;
        PullValue(point, d);
        return d;
    }
};

TEST_F(GetDataTest, IndexDataAnswersFromTheSelectedPoint)
{
    THIGetIndexData element(3);
    element.onSelected = rec.input("Selected");
    element.dtData[0] = rec.answer("D0", Text("zero"));
    element.dtData[2] = rec.answer("D2", Int(2));
    const TEventPoint get = Point<&THIGetIndexData::getData>(&element);
    const TEventPoint select = Point<&THIGetIndexData::doSelect>(&element);
    struct Case
    {
        TData position;
        int32_t selected;
        std::string answer;
    };
    const std::vector<Case> cases = {
        {Int(2), 2, "2"},   {Int(3), -1, "-"},        {Text("0"), 0, "\"zero\""},
        {Int(-1), -1, "-"}, {Int(1), 1, "<kind 21>"},
    };
    for (const Case &c : cases) {
        fire(select, c.position);
        EXPECT_EQ(element.selected(), c.selected);
        EXPECT_EQ(Show(pull(get)).toStdString(), c.answer) << "position " << ToInteger(c.position);
    }
    EXPECT_EQ(rec.log(), (Log{"Selected=2", "Selected=3", "Selected=0", "Selected=-1", "Selected=1"}));
}

} // namespace
