// SPDX-License-Identifier: GPL-3.0-or-later
// The alternative frequencies panel: the frequency lists, the short and long AF commands, which lists the
// count enables, loading and saving.
#include "schemes/rds/AfCountCode.h"
#include "schemes/rds/AfEnabler.h"
#include "schemes/rds/AfPanel.h"
#include "schemes/rds/RdsPanelFixture.h"

#include <array>

namespace {

const QByteArray ListNames[7] = {"Local AF", "AF1", "AF2", "AF3", "AF4", "AF5", "AF6"};

class AfPanelTest : public RdsPanelFixture
{
  protected:
    void buildPanel() { build(AfPanel::EventCount, &AfPanel::create); }
    QByteArray send()
    {
        clearEvents();
        click("Send AF");
        return texts(AfPanel::Command).empty() ? QByteArray("(nothing)") : texts(AfPanel::Command).back();
    }
    std::array<bool, 7> enabled()
    {
        std::array<bool, 7> out{};
        for (int i = 0; i < 7; ++i)
            out[i] = control(ListNames[i])->isEnabled();
        return out;
    }
};

TEST_F(AfPanelTest, FrequencyListsHoldTheirItemsInOrder)
{
    buildPanel();
    for (const QByteArray &name : ListNames) {
        auto *list = control<QComboBox>(name);
        ASSERT_EQ(list->count(), AfPanel::FrequencyCount);
        const std::pair<int, const char *> items[] = {{0, " 87.5"},   {1, " 87.6"},   {106, " 98.1"},
                                                      {124, " 99.9"}, {125, "100.0"}, {175, "105.0"},
                                                      {204, "107.9"}, {205, "No AF"}};
        for (const auto &[position, text] : items)
            EXPECT_EQ(list->itemText(position), QString::fromLatin1(text)) << name.constData() << position;
    }
    const QStringList counts = {"Disable AF", "1 AF", "2 AF", "3 AF", "4 AF", "5 AF", "6 AF"};
    for (int i = 0; i < counts.size(); ++i)
        EXPECT_EQ(control<QComboBox>("AF count")->itemText(i), counts[i]);
}

TEST_F(AfPanelTest, ShortAndLongForms)
{
    const struct
    {
        const char *name;
        int count;
        std::array<int, 7> codes; // local, AF1 ... AF6; -1 leaves the list as it is
        QByteArray command;
    } cases[] = {
        {"disabled, whatever the lists show", 0, {175, 106, 136, -1, -1, -1, -1}, "AF0\r\n"},
        {"two frequencies, the rest No AF",
         2,
         {175, 106, 136, 205, 205, 205, 205},
         "AF227,175,106,136,205,205,205,205\r\n"},
        {"one frequency, the rest at the first item",
         1,
         {175, 106, -1, -1, -1, -1, -1},
         "AF226,175,106,0,0,0,0,0\r\n"},
        {"six frequencies", 6, {1, 2, 3, 4, 5, 6, 7}, "AF231,1,2,3,4,5,6,7\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        buildPanel();
        pick("AF count", 6); // every list enabled, so that the user can pick in it
        for (int i = 0; i < 7; ++i)
            if (c.codes[i] >= 0) pick(ListNames[i], c.codes[i]);
        pick("AF count", c.count);
        EXPECT_EQ(send(), c.command);
    }
}

TEST_F(AfPanelTest, CountEnablesTheListsItNeedsAndKeepsTheOthersCodes)
{
    buildPanel();
    EXPECT_EQ(enabled(), (std::array<bool, 7>{}));
    pick("AF count", 3);
    EXPECT_EQ(enabled(), (std::array<bool, 7>{true, true, true, true, false, false, false}));
    pick("AF1", 10);
    pick("AF2", 20);
    pick("AF3", 30);
    pick("AF count", 1);
    EXPECT_EQ(enabled(), (std::array<bool, 7>{true, true, false, false, false, false, false}));
    EXPECT_EQ(send(), "AF226,0,10,20,30,0,0,0\r\n");
    pick("AF count", 0);
    EXPECT_EQ(enabled(), (std::array<bool, 7>{}));
    EXPECT_EQ(send(), "AF0\r\n");
}

TEST_F(AfPanelTest, LoadSelectsTheStoredPositionsAndSaveWritesThem)
{
    const struct
    {
        const char *name;
        QByteArray stored;
        QByteArray command;
        int localShown;
    } cases[] = {
        {"a fresh settings file", "", "AF0\r\n", 0},
        {"stored list", "AF Number=2\r\nLocal AF=175\r\nAF1=106\r\nAF2=136\r\nAF3=205\r\n",
         "AF227,175,106,136,205,0,0,0\r\n", 175},
        {"a position out of range", "AF Number=1\r\nLocal AF=300\r\nAF1=5\r\n", "AF226,-1,5,0,0,0,0,0\r\n",
         -1},
        {"a count out of range sends the short form", "AF Number=9\r\nLocal AF=1\r\n", "AF0\r\n", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeSettings(c.stored);
        buildPanel();
        fire(AfPanel::Load);
        EXPECT_EQ(send(), c.command);
        EXPECT_EQ(control<QComboBox>("Local AF")->currentIndex(), c.localShown);
    }

    writeSettings("");
    buildPanel();
    fire(AfPanel::Load);
    pick("AF count", 2);
    pick("Local AF", 175);
    pick("AF2", 205);
    fire(AfPanel::Save);
    EXPECT_TRUE(
        settings().contains("AF Number=2\r\nLocal AF=175\r\nAF1=0\r\nAF2=205\r\nAF3=0\r\nAF4=0\r\nAF5=0\r\n"
                            "AF6=0\r\n"))
        << settings().constData();
}

TEST_F(AfPanelTest, PanelShowsAndHidesByTheModel)
{
    buildPanel();
    QWidget *panel = control("AfPanel");
    EXPECT_EQ(panel->geometry(), QRect(134, 10, 325, 200));
    fire(AfPanel::Visible, 0);
    EXPECT_FALSE(panel->isVisible());
    fire(AfPanel::Visible, 1);
    EXPECT_TRUE(panel->isVisible());
}

TEST(AfSubSchemes, EnablerAndCountCodeByCount)
{
    SetHooksEnabled(true);
    const struct
    {
        int count;
        std::vector<QByteArray> enabled;
        std::vector<uint16_t> codeEvents;
        std::vector<QByteArray> codeValues;
    } cases[] = {
        {0, {"0", "0", "0", "0", "0", "0"}, {AfCountCode::ShortArgument, AfCountCode::Variant}, {"0", "0"}},
        {1, {"1", "0", "0", "0", "0", "0"}, {AfCountCode::HeadCode, AfCountCode::Variant}, {"226", "1"}},
        {4, {"1", "1", "1", "1", "0", "0"}, {AfCountCode::HeadCode, AfCountCode::Variant}, {"229", "1"}},
        {6, {"1", "1", "1", "1", "1", "1"}, {AfCountCode::HeadCode, AfCountCode::Variant}, {"231", "1"}},
        {-1, {"0", "0", "0", "0", "0", "0"}, {AfCountCode::ShortArgument, AfCountCode::Variant}, {"0", "0"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        SubSchemeHarness enabler(AfEnabler::EventCount, &AfEnabler::create);
        enabler.fire(AfEnabler::Count, IntegerData(c.count));
        EXPECT_EQ(enabler.events.texts(), c.enabled);
        SubSchemeHarness code(AfCountCode::EventCount, &AfCountCode::create);
        code.fire(AfCountCode::Count, IntegerData(c.count));
        EXPECT_EQ(code.events.named(), code.events.named(c.codeEvents));
        EXPECT_EQ(code.events.texts(), c.codeValues);
    }
    SetHooksEnabled(false);
}

} // namespace
