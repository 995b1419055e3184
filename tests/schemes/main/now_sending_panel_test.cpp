// SPDX-License-Identifier: GPL-3.0-or-later
// The now-sending strip: the PS and RT tickers, the RT change filter and cut, and the value labels.
#include "controls/FindControl.h"
#include "schemes/main/NowSendingPanel.h"
#include "support/HookedTest.h"
#include "support/SubSchemeHarness.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr int WaitMs = 60000;

// One strip in a window of its own.
struct Strip
{
    Strip()
        : window(std::make_unique<QWidget>()),
          panel(std::make_unique<SubSchemeHarness>(NowSendingPanel::EventCount, &NowSendingPanel::create,
                                                   window.get()))
    {
        window->resize(600, 480);
    }
    ~Strip() { panel.reset(); }

    void fire(uint16_t input, const TData &value = TData()) { panel->fire(input, value); }
    QLabel *label(const QByteArray &name) const { return FindControl<QLabel>(window.get(), name); }
    QString text(const QByteArray &name) const
    {
        QLabel *l = label(name);
        return l ? l->text() : QStringLiteral("<missing>");
    }
    std::vector<QByteArray> events(uint16_t event) const { return panel->events.texts(event); }

    std::unique_ptr<QWidget> window;
    std::unique_ptr<SubSchemeHarness> panel;
};

class NowSendingPanelTest : public HookedTest
{
};

std::vector<QByteArray> prefix(const std::vector<QByteArray> &all, size_t count)
{
    return {all.begin(), all.begin() + qsizetype(std::min(count, all.size()))};
}

} // namespace

TEST_F(NowSendingPanelTest, StartsWithItsCaptionsAndHiddenFlags)
{
    Strip s;
    QWidget *panel = FindControl(s.window.get(), "NowSendingPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->geometry(), QRect(83, 370, 470, 83));
    for (const char *caption : {"Now sending PS and RT:", "PTY:", "M/S:", "TP and TA:"})
        EXPECT_NE(FindControl(s.window.get(), caption), nullptr) << caption;
    EXPECT_EQ(s.text("NowSendingPs"), QStringLiteral("PS: "));
    EXPECT_EQ(s.text("NowSendingRt"), QStringLiteral("RT: "));
    EXPECT_EQ(s.text("NowSendingMs"), QStringLiteral("M"));
    EXPECT_EQ(s.text("NowSendingPty"), QString());
    EXPECT_FALSE(s.label("NowSendingTp")->isVisibleTo(s.window.get()));
    EXPECT_FALSE(s.label("NowSendingTa")->isVisibleTo(s.window.get()));
}

// Several strips tick side by side: a text at or under 10 characters, or one given no step, never moves,
// while an 11-character text with a step goes through its positions and starts again.
TEST_F(NowSendingPanelTest, PsTickerMovesTextsLongerThanTenCharactersByItsStep)
{
    struct Case
    {
        QByteArray text;
        int step; // < 0: none given
        std::vector<QByteArray> handed;
        const char *lineAfterwards;
    };
    const Case cases[] = {
        {"0123456789", 1, {"0123456789"}, "PS: 01234567"},
        {"HELLO WORLD", -1, {"HELLO WORLD", "HELLO WO", "HELLO WO"}, "PS: HELLO WO"},
        {"HELLO WORLD",
         1,
         {"HELLO WORLD", "HELLO WOR", "ELLO WORL", "LLO WORLD", "LO WORLD", "O WORLD", " WORLD", "WORLD",
          "ORLD", "RLD", "LD", "D", "HELLO WO", "HELLO WOR", "ELLO WORL"},
         nullptr},
        {"HELLO WORLD", 4, {"HELLO WORLD", "LO WORLD", "ORLD", "HELLO WO", "LO WORLD"}, nullptr},
    };
    std::vector<std::unique_ptr<Strip>> strips;
    for (const Case &c : cases) {
        strips.push_back(std::make_unique<Strip>());
        Strip &s = *strips.back();
        s.fire(NowSendingPanel::PsTickInterval, IntegerData(30));
        if (c.step >= 0) s.fire(NowSendingPanel::PsTickStep, IntegerData(c.step));
        s.fire(NowSendingPanel::PsText, StringData(c.text));
    }
    // Until every moving text has gone round once (the longest list).
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (size_t i = 1; i < strips.size(); ++i)
                if (strips[i]->events(NowSendingPanel::PsHanded).size() < cases[i].handed.size())
                    return false;
            return true;
        },
        WaitMs));
    for (size_t i = 0; i < strips.size(); ++i) {
        SCOPED_TRACE(i);
        const auto handed = strips[i]->events(NowSendingPanel::PsHanded);
        if (i == 0)
            EXPECT_EQ(handed, cases[i].handed); // no tick at all
        else
            EXPECT_EQ(prefix(handed, cases[i].handed.size()), cases[i].handed);
        if (cases[i].lineAfterwards) {
            EXPECT_EQ(strips[i]->text("NowSendingPs"), QString::fromLatin1(cases[i].lineAfterwards));
        }
    }
}

TEST_F(NowSendingPanelTest, PsTickerStartsAgainAtItsMinimumAndBothSourcesShowTheText)
{
    Strip s;
    s.fire(NowSendingPanel::PsTickInterval, IntegerData(30));
    s.fire(NowSendingPanel::PsTickMinimum, IntegerData(-7));
    s.fire(NowSendingPanel::PsTickStep, IntegerData(8));
    s.fire(NowSendingPanel::PsTextAlt, StringData("ABCDEFGHIJKLMNOPQRST"));
    EXPECT_EQ(s.text("NowSendingPs"), QStringLiteral("PS: ABCDEFGH"));
    // Pages of 8 from the minimum -7: positions 1, 9, 17, then past the 20 characters back to -7, where
    // the 9-character part keeps its one character at position 1.
    const std::vector<QByteArray> pages = {
        "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHI", "IJKLMNOPQ", "QRST", "A", "ABCDEFGHI"};
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return s.events(NowSendingPanel::PsHanded).size() >= pages.size(); }, WaitMs));
    EXPECT_EQ(prefix(s.events(NowSendingPanel::PsHanded), pages.size()), pages);
    s.fire(NowSendingPanel::PsText, StringData("SHORT"));
    EXPECT_EQ(s.text("NowSendingPs"), QStringLiteral("PS: SHORT"));
}

// A 27-character text stands still; a 28-character one moves a character each 400 ms tick and starts
// over after its last character.
TEST_F(NowSendingPanelTest, RtTickerMovesTextsLongerThan27Characters)
{
    const QByteArray still = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0";
    const QByteArray moving = "ABCDEFGHIJKLMNOPQRSTUVWXYZ01";
    Strip a, b;
    for (Strip *s : {&a, &b})
        s->fire(NowSendingPanel::DeviceIndex, IntegerData(0));
    QElapsedTimer clock;
    clock.start();
    a.fire(NowSendingPanel::RtText, StringData(still));
    b.fire(NowSendingPanel::RtText, StringData(moving));

    // Arrival, then ticks at positions 1, 2, ... 28, past the end back to 0 (the whole text), then 1.
    std::vector<QByteArray> lines = {" " + moving};
    for (int position = 1; position <= moving.size(); ++position)
        lines.push_back(" " + moving.mid(position - 1));
    lines.push_back(" " + moving);
    lines.push_back(" " + moving);
    ASSERT_TRUE(QTest::qWaitFor([&] { return b.events(NowSendingPanel::RtLineRest).size() >= lines.size(); },
                                WaitMs));
    const qint64 ticks = qint64(lines.size()) - 1;
    EXPECT_GE(clock.elapsed(), ticks * 400 * 9 / 10);
    EXPECT_EQ(prefix(b.events(NowSendingPanel::RtLineRest), lines.size()), lines);
    EXPECT_EQ(a.events(NowSendingPanel::RtLineRest), std::vector<QByteArray>{" " + still});
    EXPECT_EQ(a.text("NowSendingRt"), QString::fromLatin1("RT: " + still));
    EXPECT_EQ(b.events(NowSendingPanel::RtShown), std::vector<QByteArray>{moving});
}

// Input 2 shows a text only when it changed, cut to the device's display length and trimmed; input 13
// shows every text as it is.
TEST_F(NowSendingPanelTest, RtTextsAreFilteredAndCutByDevice)
{
    const QByteArray forty = "0123456789012345678901234567890123456789";
    struct Case
    {
        int device; // < 0: none given
        uint16_t input;
        std::vector<QByteArray> given;
        std::vector<QByteArray> shown;
    };
    const Case cases[] = {
        {-1, NowSendingPanel::RtText, {forty}, {""}},
        {0, NowSendingPanel::RtText, {forty}, {forty}},
        {1, NowSendingPanel::RtText, {forty}, {forty.left(32)}},
        {2, NowSendingPanel::RtText, {forty}, {forty.left(35)}},
        {7, NowSendingPanel::RtText, {forty}, {""}},
        {0, NowSendingPanel::RtText, {"  now   on  air ", "  now   on  air "}, {"now on air"}},
        {0, NowSendingPanel::RtText, {"A", "A", "B", "A", ""}, {"A", "B", "A", ""}},
        {-1, NowSendingPanel::RtTextAsIs, {"  A  ", "  A  "}, {"  A  ", "  A  "}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.given.front().toStdString() + " on device " + std::to_string(c.device));
        Strip s;
        if (c.device >= 0) s.fire(NowSendingPanel::DeviceIndex, IntegerData(c.device));
        for (const QByteArray &text : c.given)
            s.fire(c.input, StringData(text));
        EXPECT_EQ(s.events(NowSendingPanel::RtShown), c.shown);
        EXPECT_EQ(s.text("NowSendingRt"), QString::fromLatin1("RT: " + c.shown.back()));
    }
}

TEST_F(NowSendingPanelTest, RtTextAsIsShowsTheSameTextAgainFromItsStart)
{
    const QByteArray text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ01";
    Strip s;
    s.fire(NowSendingPanel::RtTextAsIs, StringData(text));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return s.text("NowSendingRt") == QString::fromLatin1("RT: " + text.mid(1)); }, WaitMs));
    s.fire(NowSendingPanel::RtTextAsIs, StringData(text));
    EXPECT_EQ(s.text("NowSendingRt"), QString::fromLatin1("RT: " + text));
    EXPECT_EQ(s.events(NowSendingPanel::RtShown), (std::vector<QByteArray>{text, text}));
}

TEST_F(NowSendingPanelTest, ValueLabelsFollowTheirInputs)
{
    Strip s;
    s.fire(NowSendingPanel::RefreshPty, StringData("Rock M"));
    EXPECT_EQ(s.text("NowSendingPty"), QStringLiteral("Rock M"));
    s.panel->answer(NowSendingPanel::PtyName, StringData("News"));
    s.fire(NowSendingPanel::RefreshPty, StringData("Rock M"));
    EXPECT_EQ(s.text("NowSendingPty"), QStringLiteral("News"));
    s.fire(NowSendingPanel::MsText, StringData("S"));
    EXPECT_EQ(s.text("NowSendingMs"), QStringLiteral("S"));

    struct Flag
    {
        uint16_t input;
        const char *label;
    };
    for (const Flag &flag :
         {Flag{NowSendingPanel::TpFlag, "NowSendingTp"}, {NowSendingPanel::TaFlag, "NowSendingTa"}}) {
        SCOPED_TRACE(flag.label);
        for (int value : {1, 0, 5}) {
            s.fire(flag.input, IntegerData(value));
            EXPECT_EQ(s.label(flag.label)->isVisibleTo(s.window.get()), value != 0);
        }
    }

    // The link state picks the font of every value label; the two moving lines keep drawing without
    // shaping in either font, as they did before any font was given.
    for (int state : {-1, 1, 0}) {
        if (state >= 0) s.fire(NowSendingPanel::LinkState, IntegerData(state));
        for (const char *name : {"NowSendingPs", "NowSendingRt", "NowSendingPty", "NowSendingMs",
                                 "NowSendingTp", "NowSendingTa"}) {
            const QFont font = s.label(name)->font();
            if (state >= 0) {
                EXPECT_EQ(font.bold(), state == 1) << name;
            }
            const bool ticker =
                name == QByteArrayView("NowSendingPs") || name == QByteArrayView("NowSendingRt");
            EXPECT_EQ(bool(font.styleStrategy() & QFont::PreferNoShaping), ticker) << name << " " << state;
        }
    }
}
