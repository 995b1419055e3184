// SPDX-License-Identifier: GPL-3.0-or-later
// The thermometer window (its sensor texts, switches, settings, auto-close and place) and the placer
// that docks it to the information window.
#include "schemes/windows/DisplayWindowFixture.h"
#include "controls/ColorRef.h"
#include "schemes/windows/InfoWindow.h"
#include "schemes/windows/ThermometerPlacer.h"
#include "schemes/windows/ThermometerWindow.h"
#include "support/SubSchemeHarness.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {
using Thermometer = ThermometerWindow;
constexpr int WaitMs = 60000;

class ThermometerWindowTest : public DisplayWindowFixture
{
  protected:
    ThermometerWindowTest()
        : DisplayWindowFixture("Thermometer window", &Thermometer::create, Thermometer::EventCount, 0)
    {
    }

    int32_t stick() { return ToInteger(scheme->pull(Thermometer::Stick)); }
};
} // namespace

TEST_F(ThermometerWindowTest, ShowsTheTwoSensorTextsInSevenSegmentDigits)
{
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->size(), QSize(Thermometer::Width, Thermometer::Height));
    EXPECT_FALSE(w->mask().contains(QPoint(0, 0)));
    scheme->fire(Thermometer::ShowWindow);
    EXPECT_TRUE(w->isVisible());

    scheme->fire(Thermometer::FirstSensorText, StringData("21.5'C ; 71'F"));
    scheme->fire(Thermometer::SecondSensorText, StringData("NO SENSOR"));
    EXPECT_EQ(textOf(w, "First sensor"), QStringLiteral("21.5'C ; 71'F"));
    EXPECT_EQ(textOf(w, "Second sensor"), QStringLiteral("NO SENSOR"));
    for (const char *name : {"First sensor", "Second sensor"}) {
        TDisplayText *label = display(w, name);
        EXPECT_EQ(label->style(), TDisplayText::SevenSegmentStyle);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), ColorFromRef(DisplayWindow::LightBlue));
    }
    EXPECT_EQ(display(w, "First sensor")->geometry(), QRect(15, 29, 248, 43));
    EXPECT_EQ(display(w, "Second sensor")->geometry(), QRect(15, 86, 248, 43));
    // Painting a long text squeezes it into the label without trouble.
    scheme->fire(Thermometer::FirstSensorText, StringData("-12.25'C ; 10'F and more, much more text"));
    EXPECT_FALSE(display(w, "First sensor")->grab().isNull());
}

TEST_F(ThermometerWindowTest, MenuSwitchesToggleWithTheirMarks)
{
    EXPECT_EQ(stick(), 0);
    EXPECT_FALSE(item(Thermometer::StickItem)->isChecked());
    item(Thermometer::StickItem)->trigger();
    EXPECT_EQ(stick(), 1);
    EXPECT_TRUE(item(Thermometer::StickItem)->isChecked());
    EXPECT_FALSE(item(Thermometer::AutoCloseItem)->isChecked());
    item(Thermometer::AutoCloseItem)->trigger();
    EXPECT_TRUE(item(Thermometer::AutoCloseItem)->isChecked());
    item(Thermometer::StickItem)->trigger();
    EXPECT_EQ(stick(), 0);
    EXPECT_FALSE(item(Thermometer::StickItem)->isChecked());

    scheme->fire(Thermometer::ShowWindow);
    item(Thermometer::CloseItem)->trigger();
    EXPECT_FALSE(w->isVisible());
    scheme->fire(Thermometer::ShowWindow);
    QTest::mouseDClick(display(w, "Second sensor"), Qt::LeftButton);
    EXPECT_FALSE(w->isVisible()) << "a left double click closes";
    scheme->fire(Thermometer::ShowWindow);
    scheme->fire(Thermometer::CloseWindow);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(ThermometerWindowTest, StartReadsAndSaveWritesTheSwitches)
{
    const struct
    {
        const char *file;
        bool stick, autoClose;
    } cases[] = {
        {"[Thermometer Window]\r\nStick=1\r\nAuto Close=1\r\n", true, true},
        {"[thermometer window]\r\nstick=1\r\nAuto Close=0\r\n", true, false},
        {"[Thermometer Window]\r\nStick=2\r\nAuto Close=1\r\n", false, true},
        {"", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        writeSettings(c.file);
        rebuild();
        scheme->fire(Thermometer::Start);
        EXPECT_EQ(stick(), c.stick ? 1 : 0);
        EXPECT_EQ(item(Thermometer::StickItem)->isChecked(), c.stick);
        EXPECT_EQ(item(Thermometer::AutoCloseItem)->isChecked(), c.autoClose);

        item(Thermometer::StickItem)->trigger();
        scheme->fire(Thermometer::Save);
        // Keys keep the letter case the file gave them.
        const QByteArray file = settings().toLower();
        EXPECT_TRUE(file.contains(c.stick ? "stick=0" : "stick=1")) << file.toStdString();
        EXPECT_TRUE(file.contains(c.autoClose ? "auto close=1" : "auto close=0")) << file.toStdString();
    }
}

TEST_F(ThermometerWindowTest, FollowsTheInformationWindowsOpacityAndOnTop)
{
    scheme->fire(Thermometer::Alpha, IntegerData(210));
    EXPECT_NEAR(w->windowOpacity(), 210.0 / 255, 0.01);
    scheme->fire(Thermometer::Alpha, IntegerData(255));
    EXPECT_NEAR(w->windowOpacity(), 1.0, 0.01);

    const struct
    {
        Thermometer::Input input;
        TData value;
        bool onTop;
    } steps[] = {
        {Thermometer::OnTopOn, TData(), true},
        {Thermometer::OnTopOff, TData(), false},
        {Thermometer::OnTopState, IntegerData(1), true},
        {Thermometer::OnTopState, IntegerData(0), false},
    };
    for (const auto &step : steps) {
        scheme->fire(step.input, step.value);
        EXPECT_EQ(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint), step.onTop) << step.input;
    }
}

// With "AutoClose" on the window closes ten seconds after it was shown; with it off it stays. The
// window that stays is shown first, so its own ten seconds have passed when the other one closes.
TEST_F(ThermometerWindowTest, AutoCloseClosesTenSecondsAfterShowing)
{
    item(Thermometer::AutoCloseItem)->trigger();
    item(Thermometer::AutoCloseItem)->trigger();
    scheme->fire(Thermometer::ShowWindow);
    QWidget *staying = w;

    SubSchemeHarness closing(Thermometer::EventCount, &Thermometer::create);
    QWidget *other = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top != staying && top->objectName() == QLatin1String("Thermometer window")) other = top;
    ASSERT_NE(other, nullptr);
    menuItem(other, "Thermometer window menu", Thermometer::AutoCloseItem)->trigger();
    QElapsedTimer elapsed;
    elapsed.start();
    closing.fire(Thermometer::ShowWindow);
    ASSERT_TRUE(other->isVisible());

    ASSERT_TRUE(QTest::qWaitFor([&] { return !other->isVisible(); }, WaitMs));
    // A coarse timer may fire up to 5 % early.
    EXPECT_GE(elapsed.elapsed(), Thermometer::AutoCloseMs * 95 / 100);
    EXPECT_TRUE(staying->isVisible()) << "AutoClose off";
}

TEST_F(ThermometerWindowTest, PlaceIsKeptInItsSection)
{
    writeSettings("[Thermometer Window]\r\nLeft=300\r\nTop=40\r\n");
    rebuild();
    scheme->fire(Thermometer::ShowWindow);
    EXPECT_EQ(w->pos(), QPoint(300, 40));
    w->move(310, 60);
    scheme->fire(Thermometer::CloseWindow);
    const QByteArray file = settings();
    EXPECT_TRUE(file.contains("Left=310")) << file.toStdString();
    EXPECT_TRUE(file.contains("Top=60"));
    EXPECT_TRUE(file.contains("Width=300"));
}

// The placer docks the thermometer 3 pixels right of the information window, top-aligned, without
// changing its size; the information window reports each move (the main window runs the placer then).
TEST_F(ThermometerWindowTest, PlacerDocksToTheInformationWindowsRightEdge)
{
    SubSchemeHarness info(InfoWindow::EventCount, &InfoWindow::create, nullptr, InfoWindow::DataInputCount);
    QWidget *infoWindow = window("Info window");
    SubSchemeHarness placer(ThermometerPlacer::EventCount, &ThermometerPlacer::create, nullptr,
                            ThermometerPlacer::DataInputCount);
    placer.connectData(ThermometerPlacer::InfoHandle,
                       Point<&THIMultiElement::getData>(&info.element, InfoWindow::WindowHandle));
    placer.connectData(ThermometerPlacer::InfoWidth,
                       Point<&THIMultiElement::getData>(&info.element, InfoWindow::WindowWidth));
    placer.connectData(ThermometerPlacer::ThermometerHandle,
                       Point<&THIMultiElement::getData>(&scheme->element, Thermometer::WindowHandle));
    info.fire(InfoWindow::ShowWindow);
    scheme->fire(Thermometer::ShowWindow);
    w->move(20, 400);

    for (const QPoint at : {QPoint(100, 200), QPoint(0, 0), QPoint(-30, 75)}) {
        info.events.entries.clear();
        infoWindow->move(at);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !info.events.texts(InfoWindow::Moved).empty(); }, WaitMs));
        EXPECT_EQ(w->pos(), QPoint(20, 400)) << "nothing moves it but the placer";
        placer.fire(ThermometerPlacer::PlaceNow);
        EXPECT_EQ(w->pos(), at + QPoint(InfoWindow::Width + 3, 0));
        EXPECT_EQ(w->size(), QSize(Thermometer::Width, Thermometer::Height));
        w->move(20, 400);
    }
}
