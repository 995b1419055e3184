// SPDX-License-Identifier: GPL-3.0-or-later
// The drop-down list: items, selection by index and by whole-text search, user picks.
#include "ControlFixture.h"
#include "controls/hiComboBox.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace {
QComboBox *comboOf(THIComboBox &list)
{
    return static_cast<QComboBox *>(list.widget());
}

int32_t selected(THIComboBox &list)
{
    return ToInteger(Ask<&THIComboBox::getIndex>(list));
}

QByteArray selectedText(THIComboBox &list)
{
    return Ask<&TWin::getText>(list).strValue;
}

} // namespace

class ComboTest : public ControlTest
{
  protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        ports = std::make_unique<THIComboBox>(window.get(), 190, 27, 90, 21, "COM-Port");
        ports->onChange = Recorder::input(&rec, 0);
        ports->onSelect = Recorder::input(&rec, 1);
        for (const char *port : {"COM 1", "COM 3", "COM 10"})
            Fire<&THIComboBox::doAdd>(*ports, Text(port));
    }
    std::unique_ptr<THIComboBox> ports;
};

TEST_F(ComboTest, AddingFillsTheListWithoutSelectingAndClearingEmptiesIt)
{
    EXPECT_EQ(comboOf(*ports)->count(), 3);
    EXPECT_EQ(comboOf(*ports)->itemText(2), QStringLiteral("COM 10"));
    EXPECT_EQ(selected(*ports), -1);
    EXPECT_EQ(selectedText(*ports), QByteArray());
    Fire<&THIComboBox::doSelectIndex>(*ports, Int(1));
    Fire<&THIComboBox::doAdd>(*ports, Text("COM 12"));
    EXPECT_EQ(selected(*ports), 1);
    Fire<&THIComboBox::doClear>(*ports, TData());
    EXPECT_EQ(ToInteger(Ask<&THIComboBox::getCount>(*ports)), 0);
    EXPECT_EQ(selected(*ports), -1);
    EXPECT_EQ(rec.order(), std::vector<uint16_t>{0});
}

TEST_F(ComboTest, ItemsPropertyTakesOneItemALine)
{
    THIComboBox devices(window.get(), 10, 27, 175, 21);
    devices.setItems("Quiven 10(Stand Alone)\r\nQuiven 20(Stand Alone)\r\nQuiven 20(Last On)\r\n");
    ASSERT_EQ(comboOf(devices)->count(), 3);
    EXPECT_EQ(comboOf(devices)->itemText(2), QStringLiteral("Quiven 20(Last On)"));
}

TEST_F(ComboTest, SearchSelectsTheWholeTextRegardlessOfCaseOrNothing)
{
    const struct
    {
        QByteArray wanted;
        int32_t index;
    } cases[] = {
        {"com 3", 1}, {"COM 10", 2}, {"Com 1", 0}, {"COM", -1}, {"COM 3 ", -1}, {"COM 1 0", -1}, {"", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.wanted.constData());
        Fire<&THIComboBox::doSelectIndex>(*ports, Int(0));
        rec.entries.clear();
        Fire<&THIComboBox::doSearch>(*ports, Text(c.wanted));
        EXPECT_EQ(selected(*ports), c.index);
        // A found item is reported; a failed search clears the selection silently.
        EXPECT_EQ(rec.texts(0),
                  c.index < 0 ? std::vector<QByteArray>{} : std::vector<QByteArray>{IntToStr(c.index)});
    }
}

TEST_F(ComboTest, SearchIgnoresTheCaseOfCyrillicLettersToo)
{
    Fire<&THIComboBox::doAdd>(*ports, Text("\xcf\xee\xf0\xf2 5"));    // "Порт 5"
    Fire<&THIComboBox::doSearch>(*ports, Text("\xef\xce\xd0\xd2 5")); // "пОРТ 5"
    EXPECT_EQ(selected(*ports), 3);
    EXPECT_EQ(selectedText(*ports), QByteArray("\xcf\xee\xf0\xf2 5"));
}

TEST_F(ComboTest, AListSharingItemsShowsThemAndKeepsItsOwnSelection)
{
    THIComboBox second(window.get(), 10, 60, 90, 21);
    Fire<&THIComboBox::doSelectIndex>(*ports, Int(1));
    second.shareItems(*ports);
    // One copy of the items: the second list shows them, with nothing selected, and the first keeps its pick.
    EXPECT_EQ(comboOf(second)->model(), comboOf(*ports)->model());
    EXPECT_EQ(ToInteger(Ask<&THIComboBox::getCount>(second)), 3);
    EXPECT_EQ(selected(second), -1);
    Fire<&THIComboBox::doSelectIndex>(second, Int(2));
    EXPECT_EQ(selectedText(second), QByteArray("COM 10"));
    EXPECT_EQ(selectedText(*ports), QByteArray("COM 3"));
    // The first list can go first: the second is left empty, not broken.
    ports.reset();
    EXPECT_EQ(ToInteger(Ask<&THIComboBox::getCount>(second)), 0);
}

TEST_F(ComboTest, SelectingByIndexReportsEveryTimeInsideTheListAndNeverOutside)
{
    for (const TData &index : {Int(2), Int(2), Int(-1), Int(3), Text("abc"), Text(""), Text("0")})
        Fire<&THIComboBox::doSelectIndex>(*ports, index);
    EXPECT_EQ(rec.texts(0), (std::vector<QByteArray>{"2", "2", "0"}));
    EXPECT_TRUE(rec.texts(1).empty());
    EXPECT_EQ(selectedText(*ports), QByteArray("COM 1"));
}

TEST_F(ComboTest, AUserPickReportsTheChangeThenTheSelection)
{
    Fire<&THIComboBox::doSelectIndex>(*ports, Int(0));
    rec.entries.clear();
    QTest::keyClick(ports->widget(), Qt::Key_Down);
    EXPECT_EQ(selected(*ports), 1);
    EXPECT_EQ(rec.order(), (std::vector<uint16_t>{0, 1}));
    EXPECT_EQ(rec.texts(), (std::vector<QByteArray>{"1", "1"}));

    rec.entries.clear();
    QComboBox *box = comboOf(*ports);
    box->showPopup();
    QAbstractItemView *view = box->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    const QRect item = view->visualRect(box->model()->index(2, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
    EXPECT_EQ(selectedText(*ports), QByteArray("COM 10"));
    EXPECT_EQ(rec.texts(1), std::vector<QByteArray>{"2"});
}

TEST_F(ComboTest, NothingFiresWhileTheHooksAreDisabled)
{
    SetHooksEnabled(false);
    Fire<&THIComboBox::doSelectIndex>(*ports, Int(1));
    QTest::keyClick(ports->widget(), Qt::Key_Down);
    EXPECT_EQ(selected(*ports), 2);
    EXPECT_TRUE(rec.entries.empty());
}
