// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures, panels and picture buttons.
#include "ControlFixture.h"
#include "controls/hiButtonRush.h"
#include "controls/hiImage.h"
#include "controls/hiLabel.h"
#include "controls/hiPanelRush.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

namespace {
// A solid-colour pixmap, 20 by 10 unless another size is given.
QPixmap filled(QColor color, QSize size = QSize(20, 10))
{
    QPixmap p(size);
    p.fill(color);
    return p;
}

// Reads the colour at one point of the pixmap that the image's QLabel currently holds.
QColor shownAt(THIImage &image, QPoint at)
{
    return static_cast<QLabel *>(image.widget())->pixmap().toImage().pixelColor(at);
}
} // namespace

TEST_F(ControlTest, ImagesTakePicturesAsBitmapsIconsAndNames)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("found.png"));
    ASSERT_TRUE(filled(Qt::yellow).save(file));
    const QPixmap green = filled(Qt::green);
    const QIcon blue(filled(Qt::blue));

    THIImage image(window.get(), 320, 210, 145, 105);
    TData d;
    // SetBitmap takes a non-const pointer, so the const is cast away; the test itself never writes
    // to the pixmap.
    SetBitmap(d, const_cast<QPixmap *>(&green));
    // doPicture accepts a bitmap, an icon or a file name in the local 8-bit encoding, and each one
    // replaces the picture shown.
    image.doPicture(d, 0);
    EXPECT_EQ(shownAt(image, QPoint(5, 5)), QColor(Qt::green));
    SetIcon(d, const_cast<QIcon *>(&blue));
    image.doPicture(d, 0);
    EXPECT_EQ(shownAt(image, QPoint(5, 5)), QColor(Qt::blue));
    SetString(d, file.toLocal8Bit());
    image.doPicture(d, 0);
    EXPECT_EQ(shownAt(image, QPoint(5, 5)), QColor(Qt::yellow));

    TData answer;
    // getPicture answers with a bitmap even when the last picture came from a file name.
    image.getPicture(answer, 0);
    ASSERT_TRUE(IsBitmap(answer));
    EXPECT_EQ(static_cast<QPixmap *>(answer.ref)->toImage().pixelColor(1, 1), QColor(Qt::yellow));

    // A file name given to the constructor is loaded at once.
    THIImage named(window.get(), 0, 0, 20, 10, file.toLocal8Bit());
    EXPECT_EQ(shownAt(named, QPoint(1, 1)), QColor(Qt::yellow));
}

TEST_F(ControlTest, PanelsHoldControlsAndPaintTheirGradient)
{
    THIPanelRush page(window.get(), 83, 46, 470, 315);
    THILabel inside(page.widget(), 10, 10, 100, 20, "COM Port:");
    EXPECT_EQ(inside.widget()->parentWidget(), page.widget());
    // Children are placed relative to the panel, so (10, 10) inside a panel at (83, 46) is (93,
    // 56) in the window.
    EXPECT_EQ(inside.widget()->mapTo(window.get(), QPoint(0, 0)), QPoint(93, 56));

    // Colours have red in the lowest byte, so 0x0000FF is red; rows 1 and 313 of the 315-pixel
    // height sample the two ends of the gradient.
    page.setGradient(0x0000FF, 0xFF0000); // red at the top, blue at the bottom
    const QImage image = page.widget()->grab().toImage();
    const QColor top = image.pixelColor(300, 1);
    const QColor bottom = image.pixelColor(300, 313);
    EXPECT_GT(top.red(), 240);
    EXPECT_LT(top.blue(), 15);
    EXPECT_GT(bottom.blue(), 240);
    EXPECT_LT(bottom.red(), 15);
}

TEST_F(ControlTest, APictureButtonShowsItsPictureAndKeepsItsName)
{
    ThiButtonRush close(window.get(), 530, 3, 32, 27, "Close");
    // A picture replaces the button's text, while the name given at construction stays as the
    // objectName.
    close.setPicture(filled(Qt::red, QSize(16, 16)));
    auto *button = static_cast<QPushButton *>(close.widget());
    EXPECT_TRUE(button->text().isEmpty());
    EXPECT_FALSE(button->icon().isNull());
    EXPECT_EQ(button->objectName(), QStringLiteral("Close"));
    close.onClick = Recorder::input(&rec);
    click(button);
    EXPECT_EQ(rec.entries.size(), 1u);
}
