// SPDX-License-Identifier: GPL-3.0-or-later
// The program at a scaled desktop (run with QT_SCALE_FACTOR set, 2, 1.5 and 1 in ctest): every text of a
// label, button, check box or radio button of every page and window fits its control by its font metrics
// at that scale, and no control stacked above it hides any of the text's ink; the pictures drawn by code
// are made at the screen's pixel ratio, so that they stay sharp; the shaped windows keep their shape in
// window pixels.
#include "platform/DeviceAccess.h"
#include "runtime/BoundaryCheck.h"
#include "schemes/common/Artwork.h"
#include "schemes/main/TrayMenu.h"
#include "support/MainWindowFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QStyle>
#include <QTextDocument>
#include <QtMath>
#include <cstdio>

namespace {
const QSize InfoSize(550, 143), ThermometerSize(300, 143);

// The room a control leaves its text, in its own coordinates.
QRect textRoom(const QWidget *control)
{
    QRect room = control->contentsRect();
    if (qobject_cast<const QCheckBox *>(control) || qobject_cast<const QRadioButton *>(control)) {
        const bool check = qobject_cast<const QCheckBox *>(control);
        QStyle *style = control->style();
        room.setLeft(
            room.left() +
            style->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth,
                               nullptr, control) +
            style->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing,
                               nullptr, control));
    } else if (qobject_cast<const QAbstractButton *>(control)) {
        room.adjust(1, 1, -1, -1); // the button's frame
    }
    return room;
}

QString textOf(const QWidget *control)
{
    if (auto *label = qobject_cast<const QLabel *>(control))
        return label->pixmap().isNull() && !Qt::mightBeRichText(label->text()) ? label->text() : QString();
    if (auto *button = qobject_cast<const QAbstractButton *>(control)) return button->text();
    return QString();
}

void setTextOf(QWidget *control, const QString &text)
{
    if (auto *label = qobject_cast<QLabel *>(control))
        label->setText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setText(text);
}

// The controls of the same parent stacked above `control` that lie over it, in the parent's coordinates.
QList<QRect> coversOf(const QWidget *control)
{
    QList<QRect> covers;
    const QWidget *parent = control->parentWidget();
    if (!parent || control->isWindow()) return covers;
    const QObjectList &siblings = parent->children();
    for (qsizetype i = siblings.indexOf(control) + 1; i < siblings.size(); ++i) {
        const auto *sibling = qobject_cast<const QWidget *>(siblings.at(i));
        if (sibling && !sibling->isWindow() && sibling->isVisibleTo(parent) &&
            sibling->geometry().intersects(control->geometry()))
            covers << sibling->geometry();
    }
    return covers;
}

// Where `control` puts the ink of its text, in its own coordinates: the pixels that differ between the
// control drawn with its text and drawn without it.
QRect inkOf(QWidget *control)
{
    const QString text = textOf(control);
    const QImage with = control->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    setTextOf(control, QString());
    const QImage without = control->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    setTextOf(control, text);
    QRect ink;
    for (int y = 0; y < with.height() && y < without.height(); ++y)
        for (int x = 0; x < with.width() && x < without.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) ink |= QRect(x, y, 1, 1);
    const qreal ratio = with.devicePixelRatio();
    return QRectF(ink.x() / ratio, ink.y() / ratio, ink.width() / ratio, ink.height() / ratio)
        .toAlignedRect();
}

// "<name>: <text> ..." when a control stacked above `control` hides ink of its text, else an empty text.
QString hiddenInk(QWidget *control, const QString &text)
{
    const QList<QRect> covers = coversOf(control);
    if (covers.isEmpty()) return QString();
    const QRect ink = inkOf(control).translated(control->pos());
    for (const QRect &cover : covers)
        if (ink.intersects(cover))
            return QStringLiteral("%1: \"%2\" drawn at x %3 to %4, under a control from x %5 to %6")
                .arg(control->objectName(), text)
                .arg(ink.left())
                .arg(ink.right())
                .arg(cover.left())
                .arg(cover.right());
    return QString();
}

// "<name>: <text> needs WxH, has WxH" when the control's text does not fit it, otherwise empty.
QString cutText(const QWidget *control, const QString &text)
{
    const auto *label = qobject_cast<const QLabel *>(control);
    const int flags = label && label->wordWrap() ? Qt::TextWordWrap : 0;
    const QRect room = textRoom(control);
    const QRect needed = control->fontMetrics().boundingRect(room, flags, text);
    if (needed.width() <= room.width() && needed.height() <= room.height()) return QString();
    return QStringLiteral("%1: \"%2\" needs %3x%4, has %5x%6")
        .arg(control->objectName(), text)
        .arg(needed.width())
        .arg(needed.height())
        .arg(room.width())
        .arg(room.height());
}

// "<name>: <text> needs WxH, has WxH" for each control whose text does not fit, and "<name>: <text> ...
// under a control ..." for each whose text a control above it hides, one a line; `checked` counts the
// controls with a text.
QStringList cutTexts(int &checked)
{
    QStringList cut;
    for (QWidget *control : QApplication::allWidgets()) {
        QString text = textOf(control);
        text.remove(QLatin1Char('&')).remove(QLatin1Char('\r'));
        if (text.trimmed().isEmpty() || control->width() <= 0) continue;
        ++checked;
        const QString cutOne = cutText(control, text);
        if (!cutOne.isEmpty()) cut << cutOne;
        const QString hidden = hiddenInk(control, text);
        if (!hidden.isEmpty()) cut << hidden;
    }
    return cut;
}

class ScaledDrawing : public MainWindowFixture
{
};
} // namespace

TEST_F(ScaledDrawing, EveryTextFitsItsControl)
{
    ASSERT_TRUE(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        << "run with QT_SCALE_FACTOR set (ctest: scaled_drawing_2, _1.5, _1)";
    writeSettings("[Other settings]\r\nNo show logo=1\r\n");
    start();
    // Every page in front once (the tray menu's page items), so that each is laid out, and whatever
    // waits for its first use (the scheduler days) built.
    for (const int item :
         {TrayMenu::RdsSettings, TrayMenu::DpsAndDrt, TrayMenu::OtherSettings, TrayMenu::Information})
        control<QMenu>("Tray menu")->actions().at(item)->trigger();
    CreateWaitingSubSchemes(*program);
    int checked = 0;
    const QStringList cut = cutTexts(checked);
    std::printf("%d texts checked at %g\n", checked, qApp->devicePixelRatio());
    EXPECT_GT(checked, 100) << "every page is built";
    EXPECT_TRUE(cut.isEmpty()) << "at " << qApp->devicePixelRatio() << ":\n"
                               << cut.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ScaledDrawing, WhyAPortIsRefusedFitsTheStatusText)
{
    ASSERT_TRUE(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        << "run with QT_SCALE_FACTOR set (ctest: scaled_drawing_2, _1.5, _1)";
    writeSettings("[Other settings]\r\nNo show logo=1\r\n");
    start();
    auto *status = control<QLabel>("Status");
    ASSERT_NE(status, nullptr);
    // Each thing to do, for the longest port and device names of the table and Debian's group.
    const DeviceAccess accesses[] = {
        {"dialout", 0660, false, false, false, false}, {"dialout", 0660, false, false, false, true},
        {"dialout", 0600, false, false, true, true},   {"dialout", 0060, false, true, true, true},
        {"dialout", 0660, false, false, true, true},   {"root", 0444, true, true, true, true}};
    QStringList cut;
    for (const DeviceAccess &access : accesses)
        for (const char *head : {"Can not open COM 14:", "Connect failed!"}) {
            const QString text = QStringLiteral("Port:\nCOM 14 (9600, 8, N, 1)\nDevice:\nQuiven 20(Stand "
                                                "Alone)\n%1\nPermission denied: /dev/ttyUSB9\n%2")
                                     .arg(QLatin1String(head), QString::fromLatin1(PermissionHint(access)));
            status->setText(text);
            const QString cutOne = cutText(status, text);
            if (!cutOne.isEmpty()) cut << cutOne;
        }
    EXPECT_TRUE(cut.isEmpty()) << "at " << qApp->devicePixelRatio() << ":\n"
                               << cut.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ScaledDrawing, PicturesAreDrawnAtThePixelRatioAndShapesStayInWindowPixels)
{
    const qreal ratio = qApp->devicePixelRatio();
    ASSERT_GT(ratio, 1.0) << "run with QT_SCALE_FACTOR set";
    const struct
    {
        const char *picture;
        QPixmap drawn;
        QSize size;
    } pictures[] = {{"tray", TrayPicture(1), {32, 32}},
                    {"title glyph", TitleGlyphPicture(TitleGlyph::Close), {16, 16}}};
    // The window's surface, its title and the logo are painted straight onto their widgets at each paint.
    for (const auto &p : pictures) {
        SCOPED_TRACE(p.picture);
        EXPECT_EQ(p.drawn.devicePixelRatio(), ratio);
        EXPECT_EQ(p.drawn.deviceIndependentSize().toSize(), p.size);
        EXPECT_GE(p.drawn.width(), qFloor(p.size.width() * ratio));
    }
    const QPixmap icon = ProgramIcon().pixmap(QSize(32, 32), ratio);
    EXPECT_GE(icon.width(), qFloor(32 * ratio)) << "the icon has a picture for the scaled size";

    writeSettings("[Other settings]\r\nNo show logo=1\r\n");
    start();
    for (const auto &[name, size] :
         {std::pair{"Info window", InfoSize}, std::pair{"Thermometer window", ThermometerSize}}) {
        SCOPED_TRACE(name);
        QWidget *shaped = FindControl(name);
        ASSERT_NE(shaped, nullptr);
        EXPECT_EQ(shaped->mask().boundingRect().size(), size) << "the shape in window pixels";
        EXPECT_FALSE(shaped->mask().contains(QPoint(0, 0))) << "the corners cut away";
        EXPECT_TRUE(shaped->mask().contains(QPoint(size.width() / 2, size.height() / 2)));
    }
}
