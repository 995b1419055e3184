// SPDX-License-Identifier: GPL-3.0-or-later
// The RDS settings page on real widgets: the command texts its panels send, loading and saving, the
// selector.
#include "schemes/rds/RdsSettingsPageFixture.h"

#include <QLabel>
#include <functional>

namespace {
class RdsSettingsPageTest : public RdsSettingsPageFixture
{
};

const QByteArray EightSpaces(8, ' ');
} // namespace

TEST_F(RdsSettingsPageTest, PiCodeAsTypedGoesOutAsHighAndLowByteAndNoOtherTextGoesOut)
{
    const QString note = QStringLiteral("Not sent: a PI is 1 to 4 hex digits (0-9, A-F).");
    const struct
    {
        QByteArray typed;
        QByteArray sent; // empty: nothing goes out, and the note stays beside the field
    } cases[] = {
        {"7C6F", "PI124,111\r\n"},
        {"ffff", "PI255,255\r\n"},
        {"FFFF", "PI255,255\r\n"},
        {"0000", "PI0,0\r\n"},
        {"7C6", "PI7,198\r\n"},
        {"7C", "PI0,124\r\n"},
        {"7", "PI0,7\r\n"}, // fewer than four digits: the number written, with leading zeros
        {"7G6F", ""},
        {"7CG", ""},
        {"zz", ""},
        {"GHIJ", ""},
        {"D3 1", ""},
        {"", ""},
        {" 7C6", ""},
        {"7C6F", "PI124,111\r\n"}, // and valid again: the note goes
    };
    start();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.constData());
        type("PI edit", c.typed);
        // An emptied field is no refusal until it is sent.
        EXPECT_EQ(control<QLabel>("PI note")->text(),
                  c.sent.isEmpty() && !c.typed.isEmpty() ? note : QString());
        clearEvents();
        click("Send PI");
        EXPECT_EQ(commands(), c.sent.isEmpty() ? std::vector<QByteArray>{} : std::vector<QByteArray>{c.sent});
        EXPECT_EQ(control<QLabel>("PI note")->text(), c.sent.isEmpty() ? note : QString());
    }
}

TEST_F(RdsSettingsPageTest, PiEditReportsItsTextAndAnEmptyPiIsNotSent)
{
    start("\r\n", "[RDS Settings]\r\nPI=7C6F\r\n");
    EXPECT_EQ(ToString(pull(Page::PiText)), "7C6F");
    type("PI edit", "");
    EXPECT_EQ(texts(Page::PiOrPtyChanged).back(), "");
    clearEvents();
    click("Send PI");
    EXPECT_TRUE(commands().empty());
}

TEST_F(RdsSettingsPageTest, FreshSettingsFileEmptiesThePiAndSendsNothing)
{
    for (const QByteArray lineEnd : {"\r\n", "\n"}) {
        SCOPED_TRACE(lineEnd.size());
        QFile::remove(homeFile("rds.ini"));
        start(lineEnd);
        EXPECT_EQ(control<QLineEdit>("PI edit")->text(), QString());
        // Nothing was typed or stored: no note until "Send PI" is pressed.
        EXPECT_TRUE(control<QLabel>("PI note")->text().isEmpty());
        click("Send PI");
        EXPECT_TRUE(commands().empty());
        EXPECT_FALSE(control<QLabel>("PI note")->text().isEmpty());
        m_scheme.reset();
    }
}

// The note under the field at start: for a stored text that is no PI, not for a PI or nothing stored.
TEST_F(RdsSettingsPageTest, ThePiNoteAtStartIsForAStoredTextThatIsNoPi)
{
    const struct
    {
        const char *stored; // the RDS Settings section
        bool note;
    } cases[] = {
        {"", false},          {"PI=\r\n", false},    {"PI=7C6F\r\n", false}, {"PI=7C6F99\r\n", true},
        {"PI=XYZ\r\n", true}, {"PI=7 C6\r\n", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        start("\r\n", "[RDS Settings]\r\n" + QByteArray(c.stored));
        EXPECT_EQ(control<QLabel>("PI note")->text().isEmpty(), !c.note);
        m_scheme.reset();
    }
}

TEST_F(RdsSettingsPageTest, StoredPiLongerThanTheEditIsKeptAndNotSent)
{
    start("\r\n", "[RDS Settings]\r\nPI=7C6F99\r\n");
    EXPECT_EQ(control<QLineEdit>("PI edit")->text(), QStringLiteral("7C6F99"));
    click("Send PI");
    EXPECT_TRUE(commands().empty());
    fire(Page::Save);
    EXPECT_TRUE(settings().contains("PI=7C6F99\r\n")) << settings().constData();
}

TEST_F(RdsSettingsPageTest, StaticPsIsPaddedToEightAndEndsWithLf)
{
    const struct
    {
        QByteArray stored;
        QByteArray sent;
    } cases[] = {
        {"", "PS" + EightSpaces + "\n"},
        {"ABC", "PSABC     \n"},
        {"ABCDEFGH", "PSABCDEFGH\n"},
        {"ABCDEFGHIJK", "PSABCDEFGH\n"},                   // longer than the field: sent cut
        {"\xC0\xE1\xE2 \xB9", "PS\xC0\xE1\xE2 \xB9   \n"}, // bytes of the code page as they are
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored.constData());
        start("\r\n", "[RDS Settings]\r\nPS=" + c.stored + "\r\n");
        click("Send static PS");
        EXPECT_EQ(named(), named({Page::Command, Page::PsTextSent, Page::StaticDataSent}));
        EXPECT_EQ(commands(), std::vector<QByteArray>{c.sent});
        EXPECT_EQ(texts(Page::PsTextSent).front(), c.stored.left(8) + EightSpaces);
        EXPECT_EQ(texts(Page::StaticDataSent), std::vector<QByteArray>{"0"});
        m_scheme.reset();
    }
}

TEST_F(RdsSettingsPageTest, PtyIsSentByPositionInTheList)
{
    const struct
    {
        const char *name;
        QByteArray stored;
        std::function<void()> act;
        QString shown;
        QByteArray sent;
    } cases[] = {
        {"stored 31", "31", [this] { click("Send PTY"); }, "ALARM", "PT31\r\n"},
        {"stored 0", "0", [this] { click("Send PTY"); }, "None", "PT0\r\n"},
        {"absent", "", [this] { click("Send PTY"); }, "None", "PT0\r\n"},
        {"no number", "abc", [this] { click("Send PTY"); }, "None", "PT0\r\n"},
        {"outside the list", "32", [this] { click("Send PTY"); }, "None", "PT0\r\n"},
        {"input 3", "5", [this] { fire(Page::SetPty, 11); }, "Rock M", "PT11\r\n"},
        {"input 3 outside the list", "5", [this] { fire(Page::SetPty, 40); }, "Educate", "PT5\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        start("\r\n", "[RDS Settings]\r\nPTY=" + c.stored + "\r\n");
        c.act();
        EXPECT_EQ(control<QComboBox>("PTY list")->currentText(), c.shown);
        EXPECT_EQ(ToString(pull(Page::PtyName)), c.shown.toLatin1());
        EXPECT_EQ(commands(), std::vector<QByteArray>{c.sent});
        m_scheme.reset();
    }
}

TEST_F(RdsSettingsPageTest, EveryDiBoxChangeSendsTheSum)
{
    start();
    const struct
    {
        const char *box;
        QByteArray sent;
    } clicks[] = {{"Dynamic PTY", "DI8\r\n"},     {"Stereo", "DI9\r\n"},      {"Compressed", "DI13\r\n"},
                  {"Artifical Head", "DI15\r\n"}, {"Dynamic PTY", "DI7\r\n"}, {"Stereo", "DI6\r\n"}};
    for (const auto &c : clicks) {
        SCOPED_TRACE(c.box);
        clearEvents();
        click(c.box);
        EXPECT_EQ(commands(), std::vector<QByteArray>{c.sent});
    }
}

TEST_F(RdsSettingsPageTest, LoadAppliesStoredOnesInTheirOrderAndSendsForEach)
{
    const struct
    {
        const char *name;
        const char *settings;
        std::vector<QByteArray> sent;
    } cases[] = {
        {"flags TP, TA, M/S", "TP=1\r\nTA=0\r\nM/S=1\r\n", {"TP1\r\n", "MS1\r\n"}},
        {"all flags", "M/S=1\r\nTA=1\r\nTP=1\r\n", {"TP1\r\n", "TA1\r\n", "MS1\r\n"}},
        {"DI: Stereo, AH, Compressed, DPTY",
         "DPTY=1\r\nCompressed=1\r\nAH=1\r\nStereo=1\r\n",
         {"DI1\r\n", "DI3\r\n", "DI7\r\n", "DI15\r\n"}},
        {"DI and flags", "Compressed=1\r\nTA=1\r\n", {"DI4\r\n", "TA1\r\n"}},
        {"values other than 1", "Stereo=7\r\nAH=abc\r\nTP=2\r\nTA=-1\r\nM/S=\r\n", {}},
        // Only a whole number 1 is on: the integer reading would take each of these for 1.
        {"not whole numbers", "Stereo=1e400\r\nAH=1.0\r\nCompressed=1abc\r\nTP=1 1\r\nTA=-01\r\n", {}},
        {"1 written otherwise", "Stereo= 01 \r\nM/S=+1\r\n", {"DI1\r\n", "MS1\r\n"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        buildPage("\r\n", QByteArray("[RDS Settings]\r\n") + c.settings);
        fire(Page::Load);
        EXPECT_EQ(commands(), c.sent);
        m_scheme.reset();
    }
}

TEST_F(RdsSettingsPageTest, FlagInputsSendEvenWhenTheStateStays)
{
    const struct
    {
        const char *name;
        std::vector<std::pair<uint16_t, int32_t>> inputs; // input, value (-1: none)
        std::vector<QByteArray> sent;
    } cases[] = {
        {"TP toggled twice", {{Page::ToggleTp, -1}, {Page::ToggleTp, -1}}, {"TP1\r\n", "TP0\r\n"}},
        {"TA toggled twice", {{Page::ToggleTa, -1}, {Page::ToggleTa, -1}}, {"TA1\r\n", "TA0\r\n"}},
        {"TA set to 0 twice", {{Page::SetTa, 0}, {Page::SetTa, 0}}, {"TA0\r\n", "TA0\r\n"}},
        {"TP set, then toggled", {{Page::SetTp, 1}, {Page::ToggleTp, -1}}, {"TP1\r\n", "TP0\r\n"}},
        {"M/S set", {{Page::SetMs, 1}, {Page::SetMs, 0}}, {"MS1\r\n", "MS0\r\n"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        start();
        for (const auto &[input, value] : c.inputs)
            value < 0 ? fire(input) : fire(input, value);
        EXPECT_EQ(commands(), c.sent);
        m_scheme.reset();
    }
}

TEST_F(RdsSettingsPageTest, FlagBoxesReportTheirStateAndWhichChanged)
{
    start();
    click("Traffic Program");
    EXPECT_EQ(named(), named({Page::Command, Page::TpState, Page::FlagChanged}));
    EXPECT_EQ(texts(Page::TpState), std::vector<QByteArray>{"1"});
    clearEvents();
    click("Traffic Announcement");
    click("Music/Speech");
    EXPECT_EQ(texts(Page::TaState), std::vector<QByteArray>{"1"});
    EXPECT_EQ(texts(Page::FlagChanged), (std::vector<QByteArray>{"1", "2"}));
    EXPECT_EQ(commands(), (std::vector<QByteArray>{"TA1\r\n", "MS1\r\n"}));
    for (uint16_t box : {Page::TpBox, Page::TaBox, Page::MsBox})
        EXPECT_EQ(ToInteger(pull(box)), 1);
}

TEST_F(RdsSettingsPageTest, CommandsCarryTheModelsLineEnd)
{
    const struct
    {
        const char *name;
        std::function<void()> act;
        QByteArray sent;
    } cases[] = {
        {"Send PI", [this] { click("Send PI"); }, "PI124,111"},
        {"Send PTY", [this] { click("Send PTY"); }, "PT4"},
        {"DI box", [this] { click("Stereo"); }, "DI1"},
        {"TP toggle", [this] { fire(Page::ToggleTp); }, "TP1"},
        {"TA set", [this] { fire(Page::SetTa, 0); }, "TA0"},
        {"M/S box", [this] { click("Music/Speech"); }, "MS1"},
    };
    for (const QByteArray lineEnd : {"\n", "\r\n"})
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " " << lineEnd.size());
            start(lineEnd, "[RDS Settings]\r\nPI=7C6F\r\nPTY=4\r\n");
            c.act();
            EXPECT_EQ(commands(), std::vector<QByteArray>{c.sent + lineEnd});
            m_scheme.reset();
        }
}

TEST_F(RdsSettingsPageTest, SaveWritesTheKeysInTheirOrder)
{
    start("\r\n", "");
    type("PI edit", "1A2");
    type("PS edit", "RADIO");
    fire(Page::SetPty, 31);
    click("Compressed");
    fire(Page::SetTa, 1);
    fire(Page::Save);
    // The other panels' keys stand between these (the whole order is a test of its own).
    const QByteArray ini = readBytes(homeFile("rds.ini"));
    EXPECT_TRUE(ini.contains("\r\nCT=0\r\nPS=RADIO\r\nPI=1A2\r\n")) << ini.constData();
    EXPECT_TRUE(
        ini.contains("\r\nPTY=31\r\nStereo=0\r\nAH=0\r\nCompressed=1\r\nDPTY=0\r\nTP=0\r\nTA=1\r\nM/S=0\r\n"))
        << ini.constData();
    // And back: a new page loads what was saved.
    m_scheme.reset();
    start();
    EXPECT_EQ(control<QLineEdit>("PI edit")->text(), QStringLiteral("1A2"));
    EXPECT_EQ(control<QLineEdit>("PS edit")->text(), QStringLiteral("RADIO"));
    EXPECT_EQ(control<QComboBox>("PTY list")->currentText(), QStringLiteral("ALARM"));
}

TEST_F(RdsSettingsPageTest, SelectorBringsTheEntrysPanelToTheFrontAndMovesTheMarker)
{
    const struct
    {
        const char *entry;
        QString panel;
        int top;
    } cases[] = {{"PTY", "PtyPanel", 105},
                 {"DI", "DiPanel", 128},
                 {"TP,TA,M/S", "TrafficFlagsPanel", 151},
                 {"PS", "StaticPsPanel", 36},
                 {"PI", "PiPanel", 13}};
    start();
    m_page.show();
    fire(Page::ShowStaticPs, 1);
    EXPECT_EQ(frontPanel(), "PiPanel") << "at start";
    EXPECT_EQ(control("Selector marker")->y(), 13);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        click(c.entry);
        EXPECT_EQ(frontPanel(), c.panel);
        EXPECT_EQ(control("Selector marker")->y(), c.top);
        EXPECT_EQ(control(c.entry)->y(), c.top);
    }
    EXPECT_TRUE(order().empty()) << "choosing a panel sends nothing";
}

TEST_F(RdsSettingsPageTest, SelectorEntriesFollowTheModel)
{
    const char *const entries[] = {"PI", "Scrolling PS", "Page PS", "RT", "PTY",
                                   "DI", "TP,TA,M/S",    "PS",      "AF"};
    const struct
    {
        const char *name;
        int scrolling, staticPs, af;
        std::vector<bool> shown;
    } cases[] = {
        {"device 0", 1, 0, 1, {true, true, true, true, true, true, true, false, true}},
        {"device 1", 1, 0, 0, {true, true, true, true, true, true, true, false, false}},
        {"device 2", 0, 1, 0, {true, false, false, true, true, true, true, true, false}},
    };
    start();
    m_page.show();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fire(Page::ShowScrollingPs, c.scrolling);
        fire(Page::ShowStaticPs, c.staticPs);
        fire(Page::ShowAf, c.af);
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(control(entries[i])->isVisible(), c.shown[i]) << entries[i];
        EXPECT_EQ(control("StaticPsPanel")->isVisible(), bool(c.staticPs));
    }
    EXPECT_TRUE(order().empty()) << "model inputs send nothing";
}

TEST_F(RdsSettingsPageTest, EntriesHaveTheirHintsAndAHandCursor)
{
    start();
    const struct
    {
        const char *entry;
        const char *hint;
    } cases[] = {{"PI", "Program Identification"},
                 {"Page PS", "Page Program Service"},
                 {"TP,TA,M/S", ""},
                 {"AF", "Alternative Frequencies"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(control(c.entry)->toolTip(), QString::fromLatin1(c.hint));
        EXPECT_EQ(control(c.entry)->cursor().shape(), Qt::PointingHandCursor);
    }
}

TEST_F(RdsSettingsPageTest, StoredTextsOfAnyBytesKeepTheCommandsForm)
{
    const QByteArray texts[] = {"\x98"
                                "ABC",
                                QByteArray("\x01\x02\x7F\x00Z", 5),
                                "A\tB\x1B",
                                QByteArray(40, '\xFF'),
                                "=;[]",
                                "\x81\x8A\xC0\xFF"};
    for (const QByteArray &text : texts) {
        SCOPED_TRACE(text.toHex().constData());
        start("\r\n", "[RDS Settings]\r\nPI=" + text + "\r\nPS=" + text + "\r\n");
        click("Send PI"); // none of them is a PI: nothing goes out
        click("Send static PS");
        const std::vector<QByteArray> sent = commands();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].size(), 11);
        EXPECT_TRUE(sent[0].startsWith("PS") && sent[0].endsWith("\n") && !sent[0].mid(2, 8).contains('\n'));
        m_scheme.reset();
    }
}
