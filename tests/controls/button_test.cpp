// SPDX-License-Identifier: GPL-3.0-or-later
// The skinned button: clicks and colour lists.
#include "ControlFixture.h"
#include "controls/hiButtonRush.h"

#include <QPushButton>

namespace {
const QByteArray SelectedList = "-1;-1;16761378;16711680;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;";
const QByteArray NormalList = "-1;-1;12632256;0;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;";

// The colours of a freshly made button with the changes at the given positions.
ThiButtonRush::TColors expected(QWidget *parent, std::initializer_list<std::pair<int, int32_t>> changes)
{
    ThiButtonRush fresh(parent, 0, 0, 10, 10);
    ThiButtonRush::TColors colors = fresh.colors();
    for (const auto &[position, value] : changes)
        colors[position] = value;
    return colors;
}

// The face near the bottom edge, where the gradient reaches the face colour.
QColor faceOf(ThiButtonRush &button)
{
    const QImage image = button.widget()->grab().toImage();
    return image.pixelColor(4, image.height() - 3);
}
} // namespace

TEST_F(ControlTest, ButtonReportsClicksOnlyWhenEnabledAndHooked)
{
    ThiButtonRush button(window.get(), 10, 62, 85, 26, "Connect");
    button.onClick = Recorder::input(&rec);
    click(button.widget());
    EXPECT_EQ(rec.entries.size(), 1u);

    button.setEnabled(false);
    click(button.widget());
    button.setEnabled(true);
    SetHooksEnabled(false);
    click(button.widget());
    EXPECT_EQ(rec.entries.size(), 1u);
}

TEST_F(ControlTest, ButtonCaptionBreaksAtLineEnds)
{
    ThiButtonRush button(window.get(), 13, 51, 75, 55, "Select\r\ndevice");
    EXPECT_EQ(static_cast<QPushButton *>(button.widget())->text(), QStringLiteral("Select\ndevice"));
}

TEST_F(ControlTest, ColourListsSetTheColoursInOrderAndLeaveTheRest)
{
    const struct
    {
        const char *name;
        QByteArray list;
        std::initializer_list<std::pair<int, int32_t>> changes;
    } cases[] = {
        {"selected list", SelectedList, {{2, 16761378}, {3, 16711680}}},
        {"normal list", NormalList, {{2, 12632256}, {3, 0}}},
        {"fewer than 21 values", "5;6", {{0, 5}, {1, 6}}},
        {"empty pieces and junk keep their colour", ";abc;7x;-5;+9", {{2, 7}, {4, 9}}},
        {"values beyond 21 are ignored", QByteArray("-1;").repeated(21) + "123", {}},
        {"empty list", "", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ThiButtonRush button(window.get(), 0, 0, 75, 55);
        button.setColors(c.list);
        EXPECT_EQ(button.colors(), expected(window.get(), c.changes));
    }
}

TEST_F(ControlTest, SelectingAndNormalPaintTheFaceWithTheirLists)
{
    ThiButtonRush button(window.get(), 13, 51, 75, 55, "Select\r\ndevice");
    button.setSelectedColors(SelectedList);
    button.setNormalColors(NormalList);
    TData none;
    button.doSelect(none, 0);
    const QColor selected = faceOf(button);
    EXPECT_GT(selected.blue(), selected.red() + 100) << selected.name().toStdString();

    button.doNormal(none, 0);
    const QColor normal = faceOf(button);
    EXPECT_LT(std::abs(normal.blue() - normal.red()), 16) << normal.name().toStdString();
    EXPECT_GT(normal.red(), 150);

    TData list;
    SetString(list, SelectedList);
    button.doColors(list, 0);
    EXPECT_EQ(faceOf(button), selected);
}
