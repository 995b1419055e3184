// SPDX-License-Identifier: GPL-3.0-or-later
// Display labels: the seven-segment forms of characters, and the labels' text, colour and painting.
#include "ControlFixture.h"
#include "controls/ColorRef.h"
#include "controls/SevenSegment.h"
#include "controls/hiDisplayLabel.h"

#include <QImage>
#include <QPainter>

namespace {
using namespace SevenSegment;
constexpr uint8_t All = Top | UpperRight | LowerRight | Bottom | LowerLeft | UpperLeft | Middle;

int litPixels(const QImage &image)
{
    int lit = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128) ++lit;
    return lit;
}

QImage painted(TDisplayText::Style style, const QString &text)
{
    TDisplayText display(style, nullptr);
    display.resize(248, 43);
    QFont font = display.font();
    font.setPixelSize(40);
    display.setFont(font);
    display.setText(text);
    QImage image(display.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    display.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}
} // namespace

TEST_F(ControlTest, SevenSegmentFormsOfCharacters)
{
    const struct
    {
        char c;
        uint8_t segments;
    } cases[] = {
        {'0', All & ~Middle},
        {'1', UpperRight | LowerRight},
        {'2', Top | UpperRight | Middle | LowerLeft | Bottom},
        {'3', Top | UpperRight | Middle | LowerRight | Bottom},
        {'4', UpperLeft | Middle | UpperRight | LowerRight},
        {'5', Top | UpperLeft | Middle | LowerRight | Bottom},
        {'6', All & ~UpperRight},
        {'7', Top | UpperRight | LowerRight},
        {'8', All},
        {'9', All & ~LowerLeft},
        {'-', Middle},
        {'C', Top | UpperLeft | LowerLeft | Bottom},
        {'c', Middle | LowerLeft | Bottom},
        {'F', Top | UpperLeft | Middle | LowerLeft},
        {'f', Top | UpperLeft | Middle | LowerLeft},
        {'E', Top | UpperLeft | Middle | LowerLeft | Bottom},
        {'R', Middle | LowerLeft},
        {'s', Top | UpperLeft | Middle | LowerRight | Bottom},
        {' ', 0},
        {'#', 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SegmentsOf(QLatin1Char(c.c)), c.segments) << c.c;
}

TEST_F(ControlTest, DisplayLabelsPaintTheirTextInTheirColour)
{
    for (const auto style : {TDisplayText::DotMatrixStyle, TDisplayText::SevenSegmentStyle}) {
        SCOPED_TRACE(style);
        EXPECT_EQ(litPixels(painted(style, QString())), 0);
        const int one = litPixels(painted(style, QStringLiteral("1")));
        const int eights = litPixels(painted(style, QStringLiteral("88")));
        EXPECT_GT(one, 0);
        EXPECT_GT(eights, 2 * one) << "an 8 lights more than a 1";
    }

    THIDisplayLabel label(window.get(), TDisplayText::DotMatrixStyle, 25, 19, 383, 27, "TP");
    EXPECT_EQ(label.widget()->objectName(), QStringLiteral("TP"));
    label.setTextColor(16756224);
    TData shown;
    SetString(shown, "PI: C201");
    label.doText(shown, 0);
    auto *display = static_cast<TDisplayText *>(label.widget());
    EXPECT_EQ(display->text(), QStringLiteral("PI: C201"));
    EXPECT_EQ(display->palette().color(QPalette::WindowText), ColorFromRef(16756224));
    EXPECT_EQ(display->geometry(), QRect(25, 19, 383, 27));
}
