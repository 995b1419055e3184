// SPDX-License-Identifier: GPL-3.0-or-later
// The RDS settings page with all its panels: the model inputs reach the panels that use them, clock time
// runs through the page's link flag, the reports of a send arrive on the page in their order, and the
// page loads and saves every panel's keys in its order; every setting it saves reports its change.
#include "runtime/Clock.h"
#include "schemes/rds/RdsSettingsPageFixture.h"

#include <functional>

namespace {

class RdsSettingsJoins : public RdsSettingsPageFixture
{
  protected:
    void TearDown() override
    {
        ClearClockOverride();
        RdsSettingsPageFixture::TearDown();
    }
    bool visible(const QByteArray &name)
    {
        QWidget *page = control("RdsSettingsPage");
        return control(name)->isVisibleTo(page);
    }
    // The keys of rds.ini in the order they stand in the file.
    QList<QByteArray> keys() const
    {
        QList<QByteArray> found;
        for (const QByteArray &line : settings().split('\n'))
            if (line.contains('=')) found << line.left(line.indexOf('='));
        return found;
    }
};

TEST_F(RdsSettingsJoins, ClockTimeRunsOnTheLinkFlagInTheModelsVariant)
{
    SetClockOverride(QDateTime(QDate(2016, 6, 20), QTime(14, 37, 12)));
    const struct
    {
        int variant;
        QByteArray command;
    } cases[] = {
        {0, "TI1,193,174,233,64\r\n"},
        {1, QByteArray("TI\x01\xc1\xae\xe9\x40\n", 8)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.variant);
        start();
        answer(Page::LinkConnected, IntegerData(0));
        fire(Page::ClockTimeVariant, c.variant);
        click("Transmit CT");
        EXPECT_EQ(texts(Page::FlagChanged), std::vector<QByteArray>{"3"});
        EXPECT_EQ(ToInteger(pull(Page::TransmitCt)), 1);
        // The link opens: the page's link input starts the clock, which reads the link flag.
        answer(Page::LinkConnected, IntegerData(1));
        fire(Page::LinkStateChanged, 1);
        ASSERT_TRUE(waitForCount(Page::Command, 1));
        EXPECT_EQ(commands(), std::vector<QByteArray>{c.command});
        EXPECT_FALSE(texts(Page::ClockTick).empty());
        m_scheme.reset();
    }
}

TEST_F(RdsSettingsJoins, DeviceIndexSetsTheRadioTextLength)
{
    const struct
    {
        int device;
        int length;
        QByteArray lineEnd;
    } cases[] = {{0, 64, "\r\n"}, {1, 32, "\r\n"}, {2, 35, "\n"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.device);
        start(c.lineEnd);
        fire(Page::DeviceIndex, c.device);
        type("Radio text", "NEWS");
        EXPECT_EQ(control<QLineEdit>("Radio text")->maxLength(), c.length);
        clickIn("RadioTextPanel", "Send RT");
        EXPECT_EQ(named(), named({Page::StaticDataSent, Page::Command, Page::RadioTextSent}));
        EXPECT_EQ(commands(),
                  std::vector<QByteArray>{"RT" + QByteArray("NEWS").leftJustified(c.length) + c.lineEnd});
        EXPECT_EQ(texts(Page::RadioTextSent), std::vector<QByteArray>{"NEWS"});
        m_scheme.reset();
    }
}

TEST_F(RdsSettingsJoins, ModelInputsSetTheScrollingLimitAndShowThePanels)
{
    start();
    for (const int shortText : {1, 0}) {
        fire(Page::ShortScrollingText, shortText);
        EXPECT_EQ(control<QLineEdit>("Scrolling text")->maxLength(), shortText ? 24 : 56);
    }
    const struct
    {
        Page::Input input;
        std::vector<QByteArray> shown;
    } cases[] = {
        {Page::ShowScrollingPs, {"ScrollingPsPanel", "PagedPsPanel"}},
        {Page::ShowPagesSevenToTen, {"Page 7", "Page 8", "Page 9", "Page 10"}},
        {Page::ShowAf, {"AfPanel"}},
    };
    for (const auto &c : cases)
        for (const int show : {0, 1}) {
            fire(c.input, show);
            for (const QByteArray &name : c.shown)
                EXPECT_EQ(visible(name), show == 1) << name.constData() << " " << show;
        }
    EXPECT_TRUE(visible("Page 6")) << "pages 1 to 6 always show";
    EXPECT_TRUE(order().empty()) << "model inputs send nothing";
}

TEST_F(RdsSettingsJoins, PsSendsReportOnThePageInTheirOrder)
{
    const struct
    {
        const char *panel;
        std::vector<uint16_t> order;
        std::vector<QByteArray> commands;
        std::vector<QByteArray> reports; // PS text, milliseconds, kind, DS mode
    } cases[] = {
        {"ScrollingPsPanel",
         {Page::StaticDataSent, Page::Command, Page::PsTextSent, Page::PsIntervalMs, Page::PsKind,
          Page::DsMode, Page::Command},
         {"PSHELLO        \r\n", "DS2,1\r\n"},
         {"HELLO        \r\n", "1000", "0", "1"}},
        {"PagedPsPanel",
         {Page::StaticDataSent, Page::Command, Page::PsIntervalMs, Page::PsKind, Page::PsTextSent,
          Page::DsMode, Page::Command},
         {"PSHELLO   \r\n", "DS2,8\r\n"},
         {"HELLO   \r\n", "1000", "1", "8"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.panel);
        buildPage();
        type("Scrolling text", "HELLO");
        for (int page = 1; page <= 10; ++page)
            type("Page " + QByteArray::number(page), page == 1 ? "HELLO" : "");
        clearEvents();
        clickIn(c.panel, "Send PS");
        ASSERT_TRUE(waitForCount(Page::Command, 2));
        EXPECT_EQ(named(), named(c.order));
        EXPECT_EQ(commands(), c.commands);
        EXPECT_EQ(texts(Page::StaticDataSent), std::vector<QByteArray>{"0"});
        const std::vector<QByteArray> reports = {texts(Page::PsTextSent).at(0),
                                                 texts(Page::PsIntervalMs).at(0), texts(Page::PsKind).at(0),
                                                 texts(Page::DsMode).at(0)};
        EXPECT_EQ(reports, c.reports);
        m_scheme.reset();
    }
}

TEST_F(RdsSettingsJoins, LoadAndSaveEveryPanelsKeysInThePagesOrder)
{
    start("\r\n", "");
    fire(Page::Save);
    QList<QByteArray> expected = {"CT", "PS", "PI", "Scrolling PS", "SPS change int", "Rolling mode"};
    for (int page = 1; page <= 10; ++page)
        expected << "Page PS" + QByteArray::number(page);
    expected << "PPS change int"
             << "RT"
             << "PTY"
             << "Stereo"
             << "AH"
             << "Compressed"
             << "DPTY"
             << "TP"
             << "TA"
             << "M/S"
             << "AF Number"
             << "Local AF";
    for (int af = 1; af <= 6; ++af)
        expected << "AF" + QByteArray::number(af);
    EXPECT_EQ(keys(), expected);
    m_scheme.reset();

    // Loading: the PI, then the PTY, the DI and traffic flags, then the clock time; every panel shows its
    // stored value.
    buildPage("\r\n", "[RDS Settings]\r\nAF Number=2\r\nPS=STATIC\r\nCT=1\r\nTP=1\r\nStereo=1\r\nPTY=5\r\n"
                      "RT=RADIO\r\nPage PS1=NEWS\r\nScrolling PS=HELLO\r\nPI=1234\r\n");
    fire(Page::Load);
    EXPECT_EQ(named(), named({Page::PiOrPtyChanged, Page::PiOrPtyChanged, Page::Command, Page::Command,
                              Page::TpState, Page::FlagChanged, Page::FlagChanged, Page::FlagChanged}));
    EXPECT_EQ(texts(Page::PiOrPtyChanged), (std::vector<QByteArray>{"1234", "5"}));
    EXPECT_EQ(commands(), (std::vector<QByteArray>{"DI1\r\n", "TP1\r\n"}));
    // After the flags, M/S once as loaded (a stored 0 changes no box), for the displays.
    EXPECT_EQ(texts(Page::FlagChanged), (std::vector<QByteArray>{"0", "2", "3"}));
    const struct
    {
        const char *edit;
        const char *text;
    } shown[] = {
        {"Scrolling text", "HELLO"}, {"Page 1", "NEWS"}, {"Radio text", "RADIO"}, {"PS edit", "STATIC"}};
    for (const auto &s : shown)
        EXPECT_EQ(control<QLineEdit>(s.edit)->text(), QString::fromLatin1(s.text)) << s.edit;
    EXPECT_EQ(control<QComboBox>("AF count")->currentIndex(), 2);
}

} // namespace

TEST_F(RdsSettingsJoins, EverySavedSettingReportsItsChangeAndSendingDoesNot)
{
    const struct
    {
        const char *name;
        std::function<void()> act;
        bool changed;
    } cases[] = {
        {"PI typed", [&] { type("PI edit", "1234"); }, true},
        {"static PS typed", [&] { type("PS edit", "RADIO"); }, true},
        {"scrolling text typed", [&] { type("Scrolling text", "HELLO"); }, true},
        {"PS page typed", [&] { type("Page 7", "SEVEN"); }, true},
        {"radio text typed", [&] { type("Radio text", "ON AIR"); }, true},
        {"rolling mode ticked", [&] { clickBox("Rolling mode"); }, true},
        {"change interval picked", [&] { pick("Change interval", 3); }, true},
        {"PTY picked", [&] { pick("PTY list", 5); }, true},
        {"DI box ticked", [&] { clickBox("Compressed"); }, true},
        {"TP box ticked", [&] { clickBox("Traffic Program"); }, true},
        {"TA set through the page's input", [&] { fire(Page::SetTa, 1); }, true},
        {"AF count picked", [&] { pick("AF count", 2); }, true},
        {"an AF picked", [&] { pick("AF2", 10); }, true},
        {"Transmit CT ticked", [&] { clickBox("Transmit CT"); }, true},
        {"Send RT", [&] { clickIn("RadioTextPanel", "Send RT"); }, false},
        {"Send PI", [&] { clickIn("PiPanel", "Send PI"); }, false},
        {"Save to EEPROM", [&] { click("Save to EEPROM"); }, false},
    };
    start();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        clearEvents();
        c.act();
        EXPECT_EQ(!texts(Page::SettingsChanged).empty(), c.changed);
        if (!c.changed) {
            EXPECT_FALSE(commands().empty()) << "a command was sent";
        }
    }
}
