// SPDX-License-Identifier: GPL-3.0-or-later
// Check boxes and radio buttons: user clicks, set and toggle inputs, groups.
#include "ControlFixture.h"
#include "controls/hiCheckBox.h"
#include "controls/hiRadioButton.h"

#include <functional>

namespace {
bool ticked(TCheckControl &box)
{
    return ToInteger(Ask<&TCheckControl::getChecked>(box)) == 1;
}
} // namespace

TEST_F(ControlTest, UserClicksReportTheClickThenTheNewState)
{
    const struct
    {
        const char *kind;
        std::function<std::unique_ptr<TCheckControl>()> make;
        std::vector<QByteArray> states; // after two clicks
    } cases[] = {
        {"check box",
         [this] { return std::make_unique<THICheckBox>(window.get(), 10, 40, 150, 20, "Rolling mode"); },
         {"1", "0"}},
        {"radio button",
         [this] { return std::make_unique<THIRadioButton>(window.get(), 10, 40, 150, 20, "Use 'C"); },
         {"1", "1"}},
    };
    THIRadioButton other(window.get(), 10, 70, 150, 20, "Use 'F"); // radio buttons come in groups
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        rec.entries.clear();
        std::unique_ptr<TCheckControl> box = c.make();
        box->onClick = Recorder::input(&rec, 0);
        box->onCheck = Recorder::input(&rec, 1);
        click(box->widget(), Qt::LeftButton, QPoint(8, 10));
        click(box->widget(), Qt::LeftButton, QPoint(8, 10));
        EXPECT_EQ(rec.order(), (std::vector<uint16_t>{0, 1, 0, 1}));
        EXPECT_EQ(rec.texts(1), c.states);
    }
}

TEST_F(ControlTest, SetAndToggleReportTheStateEveryTimeEvenWhenUnchanged)
{
    THICheckBox tp(window.get(), 10, 10, 150, 20, "Traffic Program");
    tp.onCheck = Recorder::input(&rec);
    Fire<&TCheckControl::doCheck>(tp, Int(1));
    Fire<&TCheckControl::doCheck>(tp, Int(1));
    Fire<&TCheckControl::doToggle>(tp);
    Fire<&TCheckControl::doToggle>(tp);
    Fire<&TCheckControl::doCheck>(tp, Int(0));
    EXPECT_EQ(rec.texts(), (std::vector<QByteArray>{"1", "1", "0", "1", "0"}));
    EXPECT_FALSE(ticked(tp));
}

TEST_F(ControlTest, RadioButtonsOfOneParentAreOneGroup)
{
    THIRadioButton celsius(window.get(), 10, 10, 100, 20, "Use 'C");
    THIRadioButton fahrenheit(window.get(), 10, 30, 100, 20, "Use 'F");
    celsius.onCheck = Recorder::input(&rec, 0);
    fahrenheit.onCheck = Recorder::input(&rec, 1);
    EXPECT_FALSE(ticked(celsius));
    EXPECT_FALSE(ticked(fahrenheit));

    click(celsius.widget(), Qt::LeftButton, QPoint(8, 10));
    click(fahrenheit.widget(), Qt::LeftButton, QPoint(8, 10));
    EXPECT_FALSE(ticked(celsius));
    EXPECT_TRUE(ticked(fahrenheit));
    EXPECT_EQ(rec.order(), (std::vector<uint16_t>{0, 1}));

    // A ticked radio button is not cleared by hand: the group needs one ticked.
    Fire<&TCheckControl::doCheck>(fahrenheit, Int(0));
    EXPECT_TRUE(ticked(fahrenheit));
    EXPECT_EQ(rec.texts(1), (std::vector<QByteArray>{"1", "1"}));
    Fire<&TCheckControl::doCheck>(celsius, Int(1));
    EXPECT_FALSE(ticked(fahrenheit));
}

TEST_F(ControlTest, CheckBoxesFireNothingWhileTheHooksAreDisabled)
{
    THICheckBox box(window.get(), 10, 10, 150, 20, "Stereo");
    box.onCheck = Recorder::input(&rec);
    box.setChecked(true);
    SetHooksEnabled(false);
    click(box.widget(), Qt::LeftButton, QPoint(8, 10));
    Fire<&TCheckControl::doToggle>(box);
    EXPECT_TRUE(ticked(box));
    EXPECT_TRUE(rec.entries.empty());
}
