// SPDX-License-Identifier: GPL-3.0-or-later
// The information window: its inputs, its menu choices and what they store, its mouse actions and
// its place in the settings file.
#include "controls/ColorRef.h"
#include "platform/WindowHandle.h"
#include "runtime/Clock.h"
#include "schemes/windows/DisplayWindowFixture.h"
#include "schemes/windows/InfoWindow.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
using Info = InfoWindow;
constexpr int WaitMs = 30000;

class InfoWindowTest : public DisplayWindowFixture
{
  protected:
    InfoWindowTest()
        : DisplayWindowFixture("Info window", &Info::create, Info::EventCount, Info::DataInputCount)
    {
    }
    void TearDown() override
    {
        ClearClockOverride();
        DisplayWindowFixture::TearDown();
    }

    std::vector<QByteArray> events(int index) const { return scheme->events.texts(index); }
    QColor colourOf(const char *label) const
    {
        return display(w, label)->palette().color(QPalette::WindowText);
    }
};
} // namespace

TEST_F(InfoWindowTest, StartsHiddenAndNotConnected)
{
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->size(), QSize(Info::Width, Info::Height));
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(w->mask().contains(QPoint(0, 0))) << "the magenta corner is cut away";
    EXPECT_TRUE(w->mask().contains(QPoint(Info::Width / 2, Info::Height / 2)));
    EXPECT_EQ(textOf(w, "Not connected"), QStringLiteral("RDS Encoder not connected!"));
    EXPECT_EQ(textOf(w, "Music/Speech"), QStringLiteral("Music"));
    EXPECT_EQ(textOf(w, "DPS caption"), QStringLiteral("DPS:"));
    for (const char *label : {"Not connected", "Music/Speech", "DPS caption", "DRT caption"})
        EXPECT_TRUE(shown(w, label)) << label;
    for (const char *label : {"PI/PTY", "TP", "TA", "Clock", "DPS text", "DRT text"})
        EXPECT_FALSE(shown(w, label)) << label;
    EXPECT_EQ(colourOf("Not connected"), ColorFromRef(Info::Grey));
    EXPECT_EQ(display(w, "Not connected")->geometry(), QRect(25, 19, 383, 27));
    EXPECT_EQ(display(w, "DRT text")->geometry(), QRect(90, 104, 425, 27));
}

TEST_F(InfoWindowTest, FlagRefreshReportsTheStateAndShowsIt)
{
    const struct
    {
        Info::Flag flag;
        Info::DataInput point;
        TData value;
        int event;        // -1: none
        const char *sent; // what the event carries
        const char *label;
        bool visible;
        const char *caption; // nullptr: not checked
    } cases[] = {
        {Info::TpFlag, Info::Tp, IntegerData(1), Info::TpState, "1", "TP", true, nullptr},
        {Info::TpFlag, Info::Tp, IntegerData(0), Info::TpState, "0", "TP", false, nullptr},
        {Info::TpFlag, Info::Tp, IntegerData(2), Info::TpState, "0", "TP", false, nullptr},
        {Info::TaFlag, Info::Ta, IntegerData(1), Info::TaState, "1", "TA", true, nullptr},
        {Info::TaFlag, Info::Ta, StringData("0"), Info::TaState, "0", "TA", false, nullptr},
        {Info::MusicSpeechFlag, Info::MusicSpeechState, IntegerData(1), Info::MusicSpeech, "M",
         "Music/Speech", true, "Music"},
        {Info::MusicSpeechFlag, Info::MusicSpeechState, IntegerData(0), Info::MusicSpeech, "S",
         "Music/Speech", true, "Speech"},
        {Info::ClockTimeFlag, Info::ClockTimeOn, IntegerData(1), -1, "", "Clock", true, "CT:"},
        {Info::ClockTimeFlag, Info::ClockTimeOn, IntegerData(0), -1, "", "Clock", false, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.label) + " " + ToString(c.value).toStdString());
        scheme->events.entries.clear();
        scheme->answer(c.point, c.value);
        scheme->fire(Info::RefreshFlag, IntegerData(c.flag));
        if (c.event >= 0)
            EXPECT_EQ(scheme->events.texts(), std::vector<QByteArray>{c.sent});
        else
            EXPECT_TRUE(scheme->events.entries.empty());
        EXPECT_EQ(scheme->events.named(),
                  scheme->events.named(c.event >= 0 ? std::vector<uint16_t>{uint16_t(c.event)}
                                                    : std::vector<uint16_t>{}));
        EXPECT_EQ(shown(w, c.label), c.visible);
        if (c.caption) {
            EXPECT_EQ(textOf(w, c.label), QString::fromLatin1(c.caption));
        }
    }
}

TEST_F(InfoWindowTest, TextInputsFillTheirLabels)
{
    scheme->answer(Info::PiText, StringData("C201"));
    scheme->answer(Info::PtyText, StringData("Rock M"));
    scheme->fire(Info::RefreshPiPty);
    EXPECT_EQ(textOf(w, "PI/PTY"), QStringLiteral("PI: C201   PTY: Rock M"));

    SetClockOverride(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 41)));
    scheme->fire(Info::RefreshClock);
    EXPECT_EQ(textOf(w, "Clock"), QStringLiteral("CT: 09:05  07-03-2026"));

    scheme->fire(Info::DynamicPsText, StringData("  RADIO   ONE \r\n"));
    EXPECT_EQ(textOf(w, "DPS text"), QStringLiteral("RADIO ONE")) << "trimmed";
    scheme->fire(Info::DynamicRtText, StringData("  Now:  a song  "));
    EXPECT_EQ(textOf(w, "DRT text"), QStringLiteral("  Now:  a song  ")) << "as it is";
    EXPECT_TRUE(scheme->events.entries.empty());
}

TEST_F(InfoWindowTest, LinkStateSwitchesColoursAndLabels)
{
    scheme->fire(Info::LinkState, IntegerData(Info::LinkOpened));
    for (const char *label : {"PI/PTY", "DPS text", "DRT text"})
        EXPECT_TRUE(shown(w, label)) << label;
    EXPECT_FALSE(shown(w, "Not connected"));
    for (const char *label : {"PI/PTY", "Music/Speech", "DRT caption", "Not connected"})
        EXPECT_EQ(colourOf(label), ColorFromRef(Info::LightBlue)) << label;

    scheme->fire(Info::LinkState, IntegerData(Info::LinkClosed));
    for (const char *label : {"PI/PTY", "DPS text", "DRT text"})
        EXPECT_FALSE(shown(w, label)) << label;
    EXPECT_TRUE(shown(w, "Not connected"));
    for (const char *label : {"PI/PTY", "Music/Speech", "DRT caption", "Not connected"})
        EXPECT_EQ(colourOf(label), ColorFromRef(Info::Grey)) << label;

    // Lost: the notice is a warning that reads well on the window's face (its lighter end, 24 30 40): a
    // contrast of at least 4.5 to 1, where the grey of a closed link has some 3.3.
    scheme->fire(Info::LinkState, IntegerData(Info::LinkLostState));
    EXPECT_TRUE(shown(w, "Not connected"));
    EXPECT_EQ(display(w, "Not connected")->text(), QString::fromLatin1(Info::LinkLostText));
    EXPECT_EQ(colourOf("Not connected"), ColorFromRef(Info::Amber));
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double face = luminance(QColor(24, 30, 40));
    EXPECT_GE((luminance(colourOf("Not connected")) + 0.05) / (face + 0.05), 4.5);
}

TEST_F(InfoWindowTest, OnTopChoicesApplyAndAreStoredAtOnce)
{
    item(Info::OnTopEnable)->trigger();
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(scheme->events.named(), scheme->events.named({Info::OnTopOn, Info::OnTopState}));
    EXPECT_EQ(events(Info::OnTopState), std::vector<QByteArray>{"1"});
    EXPECT_TRUE(item(Info::OnTopEnable)->isChecked());
    EXPECT_FALSE(item(Info::OnTopDisable)->isChecked());
    EXPECT_TRUE(settings().contains("Top=1")) << settings().toStdString();

    scheme->events.entries.clear();
    item(Info::OnTopDisable)->trigger();
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(scheme->events.named(), scheme->events.named({Info::OnTopOff, Info::OnTopState}));
    EXPECT_EQ(events(Info::OnTopState), std::vector<QByteArray>{"0"});
    EXPECT_FALSE(item(Info::OnTopEnable)->isChecked());
    EXPECT_TRUE(item(Info::OnTopDisable)->isChecked());
    EXPECT_TRUE(settings().contains("Top=0"));
}

TEST_F(InfoWindowTest, TransparencyChoicesSetTheAlphaAndAreStoredAtOnce)
{
    item(Info::TransparentEnable)->trigger();
    EXPECT_EQ(scheme->events.texts(Info::Alpha), std::vector<QByteArray>{"210"});
    EXPECT_NEAR(w->windowOpacity(), 210.0 / 255, 0.01);
    EXPECT_TRUE(item(Info::TransparentEnable)->isChecked());
    EXPECT_FALSE(item(Info::TransparentDisable)->isChecked());
    EXPECT_TRUE(settings().contains("Transparent=1")) << "stored before the program ends";

    item(Info::TransparentDisable)->trigger();
    EXPECT_EQ(scheme->events.texts(Info::Alpha), (std::vector<QByteArray>{"210", "255"}));
    EXPECT_NEAR(w->windowOpacity(), 1.0, 0.01);
    EXPECT_TRUE(item(Info::TransparentDisable)->isChecked());
    EXPECT_TRUE(settings().contains("Transparent=0"));
}

TEST_F(InfoWindowTest, StartAppliesTheStoredChoicesWithoutWritingThem)
{
    const struct
    {
        const char *file;
        bool onTop;
        const char *alpha;
    } cases[] = {
        {"[Other settings]\r\nTop=1\r\nTransparent=1\r\n", true, "210"},
        {"[other SETTINGS]\r\ntop = 1\r\n", true, "255"},
        {"[Other settings]\r\nTop=2\r\nTransparent=0\r\n", false, "255"},
        {"[Other settings]\r\nTop=yes\r\nTransparent=7\r\n", false, "255"},
        {"", false, "255"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        writeSettings(c.file);
        rebuild();
        scheme->fire(Info::Start);
        EXPECT_EQ(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint), c.onTop);
        EXPECT_EQ(
            scheme->events.named(),
            scheme->events.named({Info::Alpha, c.onTop ? Info::OnTopOn : Info::OnTopOff, Info::OnTopState}));
        EXPECT_EQ(events(Info::Alpha), std::vector<QByteArray>{c.alpha});
        EXPECT_EQ(item(Info::OnTopEnable)->isChecked(), c.onTop);
        EXPECT_EQ(item(Info::OnTopDisable)->isChecked(), !c.onTop);
        EXPECT_EQ(settings(), QByteArray(c.file)) << "nothing written back";
    }
}

TEST_F(InfoWindowTest, ShowCloseAndTheThermometerStuckToIt)
{
    for (const int stick : {0, 1}) {
        SCOPED_TRACE(stick);
        scheme->events.entries.clear();
        scheme->answer(Info::ThermometerStick, IntegerData(stick));
        scheme->fire(Info::ShowWindow);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(events(Info::ShowThermometer).size(), size_t(stick));

        // The menu's "Close" (and a double click) tell the thermometer to go too when it is stuck.
        item(Info::CloseItem)->trigger();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(events(Info::ClosedWhileStuck).size(), size_t(stick));

        scheme->fire(Info::ShowWindow);
        QTest::mouseDClick(display(w, "DPS caption"), Qt::LeftButton);
        EXPECT_FALSE(w->isVisible()) << "a left double click on a label closes";
        EXPECT_EQ(events(Info::ClosedWhileStuck).size(), size_t(2 * stick));

        // Closing from outside (the main window restored) sends nothing.
        scheme->fire(Info::ShowWindow);
        scheme->fire(Info::CloseWindow);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(events(Info::ClosedWhileStuck).size(), size_t(2 * stick));
    }
}

TEST_F(InfoWindowTest, MenuItemsAndMouse)
{
    scheme->fire(Info::ShowItemState, IntegerData(1));
    EXPECT_TRUE(item(Info::ShowItem)->isChecked());
    scheme->fire(Info::ShowItemState, IntegerData(0));
    EXPECT_FALSE(item(Info::ShowItem)->isChecked());

    item(Info::ShowItem)->trigger();
    item(Info::ShowTemperatureItem)->trigger();
    EXPECT_EQ(scheme->events.named(), scheme->events.named({Info::ShowChosen, Info::ShowThermometer}));

    scheme->fire(Info::ShowWindow);
    auto *menu = FindControl<QMenu>(w, "Info window menu");
    ASSERT_NE(menu, nullptr);
    QTest::mousePress(display(w, "Music/Speech"), Qt::RightButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, WaitMs))
        << "the right button opens the menu";
    menu->hide();
    QTest::mouseDClick(w, Qt::RightButton, {}, QPoint(5, 70));
    EXPECT_TRUE(w->isVisible()) << "only a left double click closes";
}

TEST_F(InfoWindowTest, ReportsItsHandleWidthAndMoves)
{
    scheme->fire(Info::ShowWindow);
    EXPECT_EQ(ToInteger(scheme->pull(Info::WindowHandle)), HandleOfWindow(w));
    EXPECT_NE(HandleOfWindow(w), 0);
    EXPECT_EQ(ToInteger(scheme->pull(Info::WindowWidth)), Info::Width);
    scheme->events.entries.clear();
    w->move(w->pos() + QPoint(40, 30));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !events(Info::Moved).empty(); }, WaitMs));
}

TEST_F(InfoWindowTest, PlaceIsKeptInItsSection)
{
    writeSettings("[Info window]\r\nLeft=120\r\nTop=80\r\n");
    rebuild();
    scheme->fire(Info::ShowWindow);
    EXPECT_EQ(w->pos(), QPoint(120, 80)) << "read when first shown";
    EXPECT_EQ(w->size(), QSize(Info::Width, Info::Height));

    w->move(200, 150);
    scheme->fire(Info::CloseWindow);
    const QByteArray file = settings();
    EXPECT_TRUE(file.contains("[Info window]")) << file.toStdString();
    EXPECT_TRUE(file.contains("Left=200"));
    EXPECT_TRUE(file.contains("Top=150"));
    EXPECT_TRUE(file.contains("Width=550"));
    EXPECT_TRUE(file.contains("Height=143"));
}
