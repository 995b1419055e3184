// SPDX-License-Identifier: GPL-3.0-or-later
// The scrolling and the paged PS panels: the PS and DS commands, the reports of a send and their order,
// the interval list, the model inputs, loading and saving.
#include "schemes/rds/PagedPsPanel.h"
#include "schemes/rds/RdsPanelFixture.h"
#include "schemes/rds/ScrollingPsPanel.h"

namespace {

using Scrolling = ScrollingPsPanel;
using Paged = PagedPsPanel;
const QByteArray Crlf = "\r\n";

class PsPanels : public RdsPanelFixture
{
  protected:
    void buildScrolling() { build(Scrolling::EventCount, &Scrolling::create); }
    void buildPaged() { build(Paged::EventCount, &Paged::create); }
    // Clicks "Send PS" and waits for the DS command.
    void sendAndWaitForDs()
    {
        clearEvents();
        click("Send PS");
        ASSERT_TRUE(waitForCount(Scrolling::Command, 2));
    }
};

TEST_F(PsPanels, ScrollingTextInBothRollingModes)
{
    const struct
    {
        const char *text;
        bool rolling;
        QByteArray command;
    } cases[] = {
        {"HELLO", false, "PSHELLO        " + Crlf},
        {"HELLO", true, "PS HELLO HELLO" + Crlf},
        {"AB", true, "PS AB AB" + Crlf},
        {"RADIO ONE FM", true, "PS RADIO ONE FM RADIO O" + Crlf},
        {"", false, "PS        " + Crlf},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command.constData());
        buildScrolling();
        type("Scrolling text", c.text);
        if (c.rolling) clickBox("Rolling mode");
        clearEvents();
        click("Send PS");
        // At once: static data sent, the PS command, its text, the interval, the kind and the DS mode.
        EXPECT_EQ(named(), named({Scrolling::StaticDataSent, Scrolling::Command, Scrolling::PsTextSent,
                                  Scrolling::PsIntervalMs, Scrolling::PsKind, Scrolling::DsMode}));
        EXPECT_EQ(texts(Scrolling::Command), std::vector<QByteArray>{c.command});
        EXPECT_EQ(texts(Scrolling::PsTextSent), std::vector<QByteArray>{c.command.mid(2)});
        EXPECT_EQ(texts(Scrolling::StaticDataSent), std::vector<QByteArray>{"0"});
        EXPECT_EQ(texts(Scrolling::PsIntervalMs), std::vector<QByteArray>{"1000"});
        EXPECT_EQ(texts(Scrolling::PsKind), std::vector<QByteArray>{"0"});
        EXPECT_EQ(texts(Scrolling::DsMode), std::vector<QByteArray>{"1"});
        // The DS command follows on its timer.
        ASSERT_TRUE(waitForCount(Scrolling::Command, 2));
        EXPECT_EQ(texts(Scrolling::Command).back(), "DS2,1" + Crlf);
    }
}

TEST_F(PsPanels, UnTickingRollingModeGoesBackToThePlainForm)
{
    buildScrolling();
    type("Scrolling text", "AB");
    clickBox("Rolling mode");
    clickBox("Rolling mode");
    sendAndWaitForDs();
    EXPECT_EQ(texts(Scrolling::Command).front(), "PSAB        " + Crlf);
}

TEST_F(PsPanels, IntervalsGiveTheirDsCodeAndMilliseconds)
{
    const struct
    {
        int position;
        const char *code;
        const char *ms;
    } cases[] = {{0, "2", "1000"}, {1, "3", "1500"}, {3, "5", "2500"}, {8, "10", "5000"}};
    for (const bool paged : {false, true}) {
        for (const auto &c : cases) {
            SCOPED_TRACE((QByteArray::number(c.position) + (paged ? " paged" : " scrolling")).constData());
            paged ? buildPaged() : buildScrolling();
            pick("Change interval", c.position);
            sendAndWaitForDs();
            EXPECT_EQ(texts(Scrolling::Command).back(),
                      "DS" + QByteArray(c.code) + (paged ? ",8" : ",1") + Crlf);
            EXPECT_EQ(texts(Scrolling::PsIntervalMs), std::vector<QByteArray>{c.ms});
        }
    }
}

TEST_F(PsPanels, ScrollingLoadsItsKeysAndSavesThem)
{
    const QByteArray longText(70, 'x');
    const struct
    {
        const char *name;
        QByteArray stored;
        QByteArray command;
        QByteArray ds;
        std::vector<QByteArray> ms;
        int shownInterval;
        bool ticked;
    } cases[] = {
        {"text, interval, rolling",
         "Scrolling PS=HELLO\r\nSPS change int=6\r\nRolling mode=1\r\n",
         "PS HELLO HELLO" + Crlf,
         "DS6,1" + Crlf,
         {"3000"},
         4,
         true},
        // No code, or one the list does not offer: the nearest interval offered, never DS1 (half a
        // second, faster than any choice).
        {"no interval stored",
         "Scrolling PS=AB\r\n",
         "PSAB        " + Crlf,
         "DS2,1" + Crlf,
         {"1000"},
         0,
         false},
        {"interval 1", "SPS change int=1\r\n", "PS        " + Crlf, "DS2,1" + Crlf, {"1000"}, 0, false},
        {"interval above the list",
         "SPS change int=11\r\n",
         "PS        " + Crlf,
         "DS10,1" + Crlf,
         {"5000"},
         8,
         false},
        {"a longer stored text is sent as long as the model takes",
         "Scrolling PS=" + longText + "\r\nSPS change int=10\r\n",
         "PS" + longText.left(56) + "        " + Crlf,
         "DS10,1" + Crlf,
         {"5000"},
         8,
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeSettings(c.stored);
        buildScrolling();
        fire(Scrolling::Load);
        EXPECT_EQ(control<QComboBox>("Change interval")->currentIndex(), c.shownInterval);
        EXPECT_EQ(control<QAbstractButton>("Rolling mode")->isChecked(), c.ticked);
        sendAndWaitForDs();
        EXPECT_EQ(texts(Scrolling::Command), (std::vector<QByteArray>{c.command, c.ds}));
        EXPECT_EQ(texts(Scrolling::PsIntervalMs), c.ms);
    }

    writeSettings("");
    buildScrolling();
    type("Scrolling text", "NEWS");
    clickBox("Rolling mode");
    pick("Change interval", 2);
    fire(Scrolling::Save);
    EXPECT_TRUE(settings().contains("Scrolling PS=NEWS\r\nSPS change int=4\r\nRolling mode=1\r\n"))
        << settings().constData();
}

TEST_F(PsPanels, WithNoStoredIntervalBothPanelsStartAtTheFirstOffered)
{
    for (const bool paged : {false, true}) {
        SCOPED_TRACE(paged ? "paged" : "scrolling");
        writeSettings("");
        paged ? buildPaged() : buildScrolling();
        fire(Scrolling::Load);
        EXPECT_EQ(control<QComboBox>("Change interval")->currentText(), QStringLiteral("1 sec"));
        sendAndWaitForDs();
        EXPECT_EQ(texts(Scrolling::Command).back(), QByteArray(paged ? "DS2,8" : "DS2,1") + Crlf);
        EXPECT_EQ(texts(Scrolling::PsIntervalMs), std::vector<QByteArray>{"1000"});
        fire(Scrolling::Save);
        EXPECT_TRUE(settings().contains(paged ? "PPS change int=2\r\n" : "SPS change int=2\r\n"))
            << settings().constData();
    }
}

TEST_F(PsPanels, StoredRollingModeZeroChoosesThePlainFormAndLeavesTheBox)
{
    writeSettings("Scrolling PS=AB\r\nRolling mode=0\r\n");
    buildScrolling();
    clickBox("Rolling mode");
    fire(Scrolling::Load);
    EXPECT_TRUE(control<QAbstractButton>("Rolling mode")->isChecked());
    sendAndWaitForDs();
    EXPECT_EQ(texts(Scrolling::Command).front(), "PSAB        " + Crlf);
}

TEST_F(PsPanels, ScrollingTextLimitFollowsTheModel)
{
    buildScrolling();
    const QString typed(60, QLatin1Char('a'));
    for (const auto &[input, limit] : {std::pair{1, 24}, std::pair{0, 56}}) {
        fire(Scrolling::ShortScrollingText, input);
        type("Scrolling text", typed);
        EXPECT_EQ(control<QLineEdit>("Scrolling text")->text().size(), limit);
        sendAndWaitForDs();
        EXPECT_EQ(texts(Scrolling::Command).front(), "PS" + QByteArray(limit, 'a') + "        " + Crlf);
    }
}

TEST_F(PsPanels, ALimitChangeKeepsTheStoredScrollingTextWhole)
{
    const QByteArray stored = "Your station for the best hits of the eighties";
    writeSettings("Scrolling PS=" + stored + "\r\n");
    buildScrolling();
    fire(Scrolling::Load);
    for (const auto &[input, limit] : {std::pair{1, 24}, std::pair{0, 56}, std::pair{1, 24}}) {
        SCOPED_TRACE(limit);
        clearEvents();
        fire(Scrolling::ShortScrollingText, input);
        EXPECT_TRUE(texts(Scrolling::Changed).empty());
        EXPECT_EQ(control<QLineEdit>("Scrolling text")->text(), QString::fromLatin1(stored));
        sendAndWaitForDs();
        EXPECT_EQ(texts(Scrolling::Command).front(), "PS" + stored.left(limit) + "        " + Crlf);
    }
    fire(Scrolling::Save);
    EXPECT_TRUE(settings().contains("Scrolling PS=" + stored + "\r\n")) << settings().constData();
}

// A stored text with line breaks and other control characters is one line wherever it goes: in the command
// (in both rolling modes) and in the file.
TEST_F(PsPanels, AStoredScrollingTextIsOneLineInTheCommandAndTheFile)
{
    for (const auto &[rolling, command] :
         {std::pair{0, QByteArray("PSScr SM X        ")}, std::pair{1, QByteArray("PS Scr SM X Scr SM ")}}) {
        SCOPED_TRACE(rolling);
        writeSettings("Scrolling PS=Scr\rSM\vX\r\nRolling mode=" + QByteArray::number(rolling) + "\r\n");
        buildScrolling();
        fire(Scrolling::Load);
        sendAndWaitForDs();
        EXPECT_EQ(texts(Scrolling::Command).front(), command + Crlf);
        fire(Scrolling::Save);
        EXPECT_TRUE(settings().contains("Scrolling PS=Scr SM X\r\n")) << settings().constData();
    }
}

TEST_F(PsPanels, PagedCommandClosesUpEmptyPages)
{
    const struct
    {
        QByteArray stored;
        QByteArray command;
    } cases[] = {
        {"Page PS1=NEWS\r\nPage PS3=SPORT\r\n", "PSNEWS    SPORT   " + Crlf},
        {"Page PS1=RADIO\r\nPage PS3=ONE\r\n", "PSRADIO   ONE     " + Crlf},
        {"", "PS" + Crlf},
        {"Page PS2=ABCDEFGHIJ\r\nPage PS10=Z\r\n", "PSABCDEFGHZ       " + Crlf},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command.constData());
        writeSettings(c.stored);
        buildPaged();
        fire(Paged::Load);
        sendAndWaitForDs();
        EXPECT_EQ(texts(Paged::Command).front(), c.command);
    }
    EXPECT_EQ(cases[0].command.size(), 20);
}

TEST_F(PsPanels, PagedReportsArriveInTheirOrder)
{
    buildPaged();
    type("Page 2", "");
    type("Page 1", "NEWS");
    pick("Change interval", 8);
    clearEvents();
    click("Send PS");
    // At once: static data sent, the command, the interval, the kind.
    EXPECT_EQ(named(), named({Paged::StaticDataSent, Paged::Command, Paged::PsIntervalMs, Paged::PsKind}));
    const QByteArray command =
        "PSNEWS    3       4       5       6       7       8       9       10      " + Crlf;
    EXPECT_EQ(texts(Paged::Command), std::vector<QByteArray>{command});
    EXPECT_EQ(texts(Paged::PsIntervalMs), std::vector<QByteArray>{"5000"});
    EXPECT_EQ(texts(Paged::PsKind), std::vector<QByteArray>{"1"});
    // Then the PS text (50 ms), the DS mode (100 ms) and the DS command (300 ms).
    ASSERT_TRUE(waitForCount(Paged::Command, 2));
    EXPECT_EQ(named(), named({Paged::StaticDataSent, Paged::Command, Paged::PsIntervalMs, Paged::PsKind,
                              Paged::PsTextSent, Paged::DsMode, Paged::Command}));
    EXPECT_EQ(texts(Paged::PsTextSent), std::vector<QByteArray>{command.mid(2)});
    EXPECT_EQ(texts(Paged::DsMode), std::vector<QByteArray>{"8"});
    EXPECT_EQ(texts(Paged::Command).back(), "DS10,8" + Crlf);
}

TEST_F(PsPanels, PagesSevenToTenHideWithoutLosingTheirTexts)
{
    writeSettings("Page PS7=SEVEN\r\nPPS change int=3\r\n");
    buildPaged();
    fire(Paged::Load);
    fire(Paged::ShowPagesSevenToTen, 0);
    for (const char *page : {"Page 7", "Page 8", "Page 9", "Page 10"})
        EXPECT_FALSE(control(page)->isVisible()) << page;
    EXPECT_TRUE(control("Page 6")->isVisible());
    fire(Paged::ShowPagesSevenToTen, 1);
    EXPECT_TRUE(control("Page 10")->isVisible());
    EXPECT_EQ(control<QLineEdit>("Page 7")->text(), "SEVEN");

    type("Page 1", "A");
    fire(Paged::Save);
    EXPECT_TRUE(settings().contains("Page PS1=A\r\nPage PS2=\r\n")) << settings().constData();
    EXPECT_TRUE(settings().contains("Page PS7=SEVEN\r\n"));
    EXPECT_TRUE(settings().contains("PPS change int=3\r\n"));
}

TEST_F(PsPanels, PanelsShowAndHideByTheModel)
{
    for (const auto &[create, name] :
         {std::pair{&Scrolling::create, "ScrollingPsPanel"}, std::pair{&Paged::create, "PagedPsPanel"}}) {
        build(Scrolling::EventCount, create);
        QWidget *panel = control(name);
        EXPECT_EQ(panel->geometry(), QRect(134, 10, 325, 200));
        fire(Scrolling::Visible, 0);
        EXPECT_FALSE(panel->isVisible());
        fire(Scrolling::Visible, 1);
        EXPECT_TRUE(panel->isVisible());
    }
}

} // namespace
