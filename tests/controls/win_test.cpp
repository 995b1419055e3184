// SPDX-License-Identifier: GPL-3.0-or-later
// What every control shares: its place, state inputs, caption and name, texts, mouse and lifetime.
#include "ControlFixture.h"
#include "controls/FindControl.h"
#include "controls/hiButtonRush.h"
#include "controls/hiCheckBox.h"
#include "controls/hiComboBox.h"
#include "controls/hiEdit.h"
#include "controls/hiImage.h"
#include "controls/hiLabel.h"
#include "controls/hiMultiLabel.h"
#include "controls/hiPanelRush.h"
#include "controls/hiRadioButton.h"
#include "controls/hiUpDown.h"
#include "runtime/Read.h"
#include "shared/Codepage.h"

#include <QLabel>
#include <QPushButton>
#include <QToolTip>
#include <functional>

namespace {
using Factory = std::function<std::unique_ptr<TWin>(QWidget *, int, int, int, int)>;

template <class T> Factory factory()
{
    return
        [](QWidget *parent, int l, int t, int w, int h) { return std::make_unique<T>(parent, l, t, w, h); };
}

struct Kind
{
    const char *name;
    Factory make;
};

const Kind kinds[] = {
    {"label", factory<THILabel>()},        {"multi-line label", factory<THIMultiLabel>()},
    {"image", factory<THIImage>()},        {"panel", factory<THIPanelRush>()},
    {"button", factory<ThiButtonRush>()},  {"combo box", factory<THIComboBox>()},
    {"check box", factory<THICheckBox>()}, {"radio button", factory<THIRadioButton>()},
    {"edit", factory<THIEdit>()},          {"up-down", factory<THIUpDown>()},
};

} // namespace

TEST_F(ControlTest, EveryKindSitsExactlyAtItsPixelsAndFollowsTheCommonInputs)
{
    for (const Kind &kind : kinds) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<TWin> control = kind.make(window.get(), 190, 27, 90, 21);
        QWidget *w = control->widget();
        EXPECT_EQ(w->parentWidget(), window.get());
        EXPECT_EQ(w->geometry(), QRect(190, 27, 90, 21));
        EXPECT_TRUE(w->isVisible());

        Fire<&TWin::doEnabled>(*control, Int(0));
        EXPECT_FALSE(w->isEnabled());
        EXPECT_EQ(ToInteger(Ask<&TWin::getEnabled>(*control)), 0);
        Fire<&TWin::doVisible>(*control, Int(0));
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(ToInteger(Ask<&TWin::getVisible>(*control)), 0);
        Fire<&TWin::doVisible>(*control, Int(1));
        Fire<&TWin::doTop>(*control, Int(210));
        Fire<&TWin::doWidth>(*control, Int(145));
        EXPECT_EQ(w->geometry(), QRect(190, 210, 145, 21));
        EXPECT_EQ(ToInteger(Ask<&TWin::getTop>(*control)), 210);
        EXPECT_EQ(ToInteger(Ask<&TWin::getWidth>(*control)), 145);
        EXPECT_TRUE(w->isVisible());
    }
}

TEST_F(ControlTest, MoveTakesLeftThenTopFromAPair)
{
    THILabel label(window.get(), 1, 2, 30, 20);
    Chain place{Int(320), Int(105)};
    label.doMove(place.head(), 0);
    EXPECT_EQ(label.widget()->pos(), QPoint(320, 105));
}

TEST_F(ControlTest, BringToFrontPutsTheControlOverTheOthersAtItsPlace)
{
    THIImage idle(window.get(), 320, 210, 145, 105);
    THIImage found(window.get(), 320, 210, 145, 105);
    const QPoint inside(330, 220);
    EXPECT_EQ(window->childAt(inside), found.widget());
    TData none;
    idle.doBringToFront(none, 0);
    EXPECT_EQ(window->childAt(inside), idle.widget());
    idle.doSendToBack(none, 0);
    EXPECT_EQ(window->childAt(inside), found.widget());
}

TEST_F(ControlTest, CaptionOrGivenNameFindsTheControl)
{
    ThiButtonRush page(window.get(), 13, 51, 75, 55, "Select\r\ndevice");
    THILabel status(window.get(), 25, 194, 249, 110, "Port:");
    status.setName("status text");

    EXPECT_EQ(FindControl(window.get(), "Select\r\ndevice"), page.widget());
    EXPECT_EQ(FindControl<QPushButton>("Select\ndevice"), page.widget());
    EXPECT_EQ(FindControl(window.get(), "status text"), status.widget());
    EXPECT_EQ(FindControl(window.get(), "Port:"), nullptr);
    // A later text does not rename the control.
    TData text;
    SetString(text, "Connect failed!");
    status.doText(text, 0);
    EXPECT_EQ(FindControl(window.get(), "status text"), status.widget());
}

TEST_F(ControlTest, TextsAreSingleByteInsideAndUnicodeInTheWidget)
{
    // "При\r\nвет" in Windows-1251.
    const QByteArray text("\xcf\xf0\xe8\r\n\xe2\xe5\xf2");
    THIMultiLabel label(window.get(), 0, 0, 100, 40, text);
    EXPECT_EQ(static_cast<QLabel *>(label.widget())->text(), QString::fromUtf8("При\nвет"));
    TData answer;
    label.getText(answer, 0);
    EXPECT_EQ(answer.strValue, text);
}

TEST_F(ControlTest, LabelsShowTextsAsTheyAre)
{
    THILabel label(window.get(), 0, 0, 200, 20);
    TData text;
    SetString(text, "<b>S 21.5</b>");
    label.doText(text, 0);
    label.widget()->grab(); // lays the text out
    EXPECT_EQ(static_cast<QLabel *>(label.widget())->textFormat(), Qt::PlainText);
    EXPECT_EQ(static_cast<QLabel *>(label.widget())->text(), QStringLiteral("<b>S 21.5</b>"));
}

TEST_F(ControlTest, MouseButtonsReportTheirNumbersAndALeftClickClicks)
{
    THILabel label(window.get(), 10, 10, 100, 20, "PI");
    label.onMouseDown = Recorder::input(&rec, 0);
    label.onMouseUp = Recorder::input(&rec, 1);
    label.onClick = Recorder::input(&rec, 2);
    label.onDblClick = Recorder::input(&rec, 3);
    const struct
    {
        Qt::MouseButton button;
        const char *number;
        bool clicks;
    } cases[] = {{Qt::LeftButton, "0", true}, {Qt::RightButton, "1", false}, {Qt::MiddleButton, "2", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        rec.entries.clear();
        click(label.widget(), c.button);
        EXPECT_EQ(rec.texts(0), std::vector<QByteArray>{c.number});
        EXPECT_EQ(rec.texts(1), std::vector<QByteArray>{c.number});
        EXPECT_EQ(rec.texts(2).size(), c.clicks ? 1u : 0u);
    }
    rec.entries.clear();
    QTest::mouseDClick(label.widget(), Qt::LeftButton);
    EXPECT_EQ(rec.texts(3), std::vector<QByteArray>{"0"});
}

TEST_F(ControlTest, APressDraggedOffTheControlIsNoClick)
{
    THILabel label(window.get(), 10, 10, 100, 20);
    label.onClick = Recorder::input(&rec);
    QTest::mousePress(label.widget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(label.widget(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 5));
    EXPECT_TRUE(rec.entries.empty());
}

TEST_F(ControlTest, NothingFiresFromADisabledControlOrWhileTheHooksAreDisabled)
{
    THILabel label(window.get(), 10, 10, 100, 20);
    label.onMouseDown = Recorder::input(&rec, 0);
    label.onClick = Recorder::input(&rec, 1);
    label.setEnabled(false);
    click(label.widget());
    label.setEnabled(true);
    SetHooksEnabled(false);
    click(label.widget());
    EXPECT_TRUE(rec.entries.empty());
}

TEST_F(ControlTest, TheElementFreesItsWidgetAndSurvivesItsParentFreeingIt)
{
    QPointer<QWidget> freed;
    {
        THILabel label(window.get(), 0, 0, 10, 10);
        freed = label.widget();
    }
    EXPECT_TRUE(freed.isNull());

    auto label = std::make_unique<THILabel>(window.get(), 0, 0, 10, 10, "x");
    auto edit = std::make_unique<THIEdit>(window.get(), 0, 0, 10, 10, "y");
    window.reset();
    EXPECT_EQ(label->widget(), nullptr);
    TData d;
    SetString(d, "still here");
    label->doText(d, 0);
    edit->doText(d, 0);
    label->doBringToFront(d, 0);
    TData answer;
    edit->getText(answer, 0);
    EXPECT_TRUE(answer.strValue.isEmpty());
}

TEST_F(ControlTest, AHintIsTheControlsToolTipShownWhileTheMouseRestsOnIt)
{
    THILabel label(window.get(), 10, 10, 100, 20, "PI");
    label.setHint("Program Identification");
    EXPECT_EQ(label.widget()->toolTip(), QStringLiteral("Program Identification"));
    EXPECT_EQ(label.hint(), QByteArray("Program Identification"));

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(label.widget(), &enter);
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 10000));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Program Identification"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(label.widget(), &leave);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 10000));
}

TEST_F(ControlTest, FontAndColoursReachTheWidget)
{
    THILabel label(window.get(), 0, 0, 100, 30, "No ports");
    TFontRec font{"DejaVu Sans", 18, 1, 0x0000FF, 1};
    TData d;
    SetFont(d, &font);
    label.doFont(d, 0);
    const QWidget *w = label.widget();
    EXPECT_EQ(w->font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(w->font().pointSize(), 18);
    EXPECT_TRUE(w->font().bold());
    EXPECT_EQ(w->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    label.setColor(0x00FF00);
    EXPECT_EQ(w->palette().color(QPalette::Window), QColor(0, 255, 0));
    EXPECT_TRUE(w->autoFillBackground());
}
