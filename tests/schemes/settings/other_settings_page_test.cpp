// SPDX-License-Identifier: GPL-3.0-or-later
// The other settings page: the automatic start-up actions, the rule of "Auto Connect", the weekday names,
// the information window's options, the thermometer options, and the keys it reads and writes.
#include "schemes/dynamic/DayNameSelector.h"
#include "schemes/settings/OtherSettingsPageFixture.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QRadioButton>

namespace {

constexpr int WaitMs = 60000;

// Records each event with the time it came, in ms since the recorder was made.
class TimedRecorder : public TDebug
{
  public:
    struct Entry
    {
        uint16_t index;
        int32_t value;
        qint64 at;
    };
    TimedRecorder() { m_clock.start(); }
    void doRecord(TData &data, uint16_t index)
    {
        entries.push_back({index, ToInteger(data), m_clock.elapsed()});
    }
    std::vector<int32_t> values(uint16_t index) const
    {
        std::vector<int32_t> out;
        for (const Entry &e : entries)
            if (e.index == index) out.push_back(e.value);
        return out;
    }
    std::vector<Entry> entries;

  private:
    QElapsedTimer m_clock;
};

} // namespace

// The actions at 3, 4 and 5 s after RunStartActions, each when its box is ticked; all cases run at once.
TEST_F(OtherSettingsPageTest, StartActionsFireAtTheirStepsWhenTheirBoxesAreTicked)
{
    struct Case
    {
        std::vector<std::pair<QByteArray, QByteArray>> keys;
        std::vector<int32_t> actions;
    };
    const Case cases[] = {
        {{}, {}},
        {{{"Auto connect", "0"}, {"Auto on dps", "1"}}, {1}},
        {{{"Auto connect", "1"}, {"Auto on dps", "1"}}, {0, 1}},
        {{{"Auto on drt", "1"}, {"Auto to tray", "1"}}, {2, 3}},
        {{{"Auto connect", "1"}, {"Auto on dps", "1"}, {"Auto on drt", "1"}, {"Auto to tray", "1"}},
         {0, 1, 2, 3}},
    };
    std::vector<std::unique_ptr<PageWindow>> pages;
    std::vector<std::unique_ptr<TimedRecorder>> recorders;
    for (const Case &c : cases) {
        pages.push_back(loaded(c.keys));
        recorders.push_back(std::make_unique<TimedRecorder>());
        pages.back()->page->element.onEvent[Page::StartAction] =
            Point<&TimedRecorder::doRecord>(recorders.back().get(), Page::StartAction);
    }
    for (auto &p : pages)
        p->fire(Page::RunStartActions);
    // The last page's tray action comes last of all.
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorders.back()->entries.size() == 4; }, WaitMs));
    // The earliest each action may come (ms), with room for a timer that fires a little early.
    const qint64 earliest[] = {2700, 3600, 3600, 4500};
    for (size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(recorders[i]->values(Page::StartAction), cases[i].actions);
        for (const TimedRecorder::Entry &e : recorders[i]->entries)
            EXPECT_GE(e.at, earliest[e.value]) << "action " << e.value;
    }
    const auto &all = recorders.back()->entries;
    EXPECT_GE(all[1].at - all[0].at, 500); // connect, then a step later dynamic PS
    EXPECT_GE(all[3].at - all[2].at, 500); // dynamic RT, then a step later the tray
}

TEST_F(OtherSettingsPageTest, AutoConnectGovernsTheAutoEnableBoxes)
{
    // Loaded: "Auto connect" 0 leaves the boxes as the later keys set them.
    auto p = loaded({{"Auto connect", "0"}, {"Auto on dps", "1"}});
    EXPECT_TRUE(p->checked("Auto Enable Dynamic PS"));
    EXPECT_TRUE(p->enabled("Auto Enable Dynamic PS"));
    EXPECT_FALSE(p->checked("Auto Connect"));

    // By hand: ticking enables, unticking unticks and disables both.
    p->fire(Page::ShowPage);
    p->click("Auto Enable Dynamic RT");
    p->click("Auto Connect");
    EXPECT_TRUE(p->checked("Auto Connect"));
    p->click("Auto Connect");
    for (const char *box : {"Auto Enable Dynamic PS", "Auto Enable Dynamic RT"}) {
        EXPECT_FALSE(p->checked(box)) << box;
        EXPECT_FALSE(p->enabled(box)) << box;
    }
    p->click("Auto Enable Dynamic PS");
    EXPECT_FALSE(p->checked("Auto Enable Dynamic PS"));
    p->click("Auto Connect");
    EXPECT_TRUE(p->enabled("Auto Enable Dynamic PS"));
    EXPECT_TRUE(p->enabled("Auto Enable Dynamic RT"));
    EXPECT_FALSE(p->checked("Auto Enable Dynamic PS"));
}

TEST_F(OtherSettingsPageTest, StartWithTheSystemReportsEveryClickAndAStoredOne)
{
    auto off = loaded({{"Autorun", "0"}});
    EXPECT_TRUE(off->events(Page::Autostart).empty());
    off->click("Start Quiven on system startup");
    off->click("Start Quiven on system startup");
    EXPECT_EQ(off->events(Page::Autostart), texts({"1", "0"}));
    // A stored tick says so: its write at start reports a failure only to the log.
    auto on = loaded({{"Autorun", "1"}});
    EXPECT_EQ(on->events(Page::Autostart), texts({"2"}));
    EXPECT_TRUE(on->checked("Start Quiven on system startup"));
}

// The names load into edits of at most 8 characters and reach the "%Day%" selector through the data
// outputs.
TEST_F(OtherSettingsPageTest, DayNamesAreCutToEightCharactersAndFeedTheDayTag)
{
    ini().write("Day of week", "Monday", "Montag");
    ini().write("Day of week", "Wednesday", "Mittwoch-Abend");
    PageWindow p;
    p.fire(Page::Load);
    EXPECT_EQ(p.page->pull(Page::MondayName).strValue, "Montag");
    EXPECT_EQ(p.page->pull(Page::WednesdayName).strValue, "Mittwoch");
    EXPECT_EQ(p.page->pull(Page::SundayName).strValue, "");
    // The tag gets 8 characters; the edit (and so the file) keeps the stored name whole.
    EXPECT_EQ(p.control<QLineEdit>("Wednesday")->text(), QStringLiteral("Mittwoch-Abend"));

    auto *sunday = p.control<QLineEdit>("Sunday");
    p.click("Name of days\r\nfor %Day%");
    sunday->setFocus();
    QTest::keyClicks(sunday, "Sonntag!!");
    EXPECT_EQ(sunday->text(), QStringLiteral("Sonntag!"));

    struct Day
    {
        const char *number; // as the "%Day%" tag gives it: "01" Monday ... "00" Sunday
        QByteArray name;
    };
    for (const Day &day : {Day{"01", "Montag"}, Day{"03", "Mittwoch"}, Day{"00", "Sonntag!"}}) {
        SubSchemeHarness selector(DayNameSelector::EventCount, &DayNameSelector::create);
        selector.answer(DayNameSelector::WeekdayNumber, StringData(day.number));
        for (uint16_t i = 0; i < 7; ++i)
            selector.connectData(
                DayNameSelector::MondayName + i,
                Point<&THIMultiElement::getData>(&p.page->element, uint16_t(Page::MondayName + i)));
        selector.fire(DayNameSelector::Select);
        EXPECT_EQ(selector.events.texts(DayNameSelector::Name), std::vector<QByteArray>{day.name})
            << day.number;
    }
}

TEST_F(OtherSettingsPageTest, InfoOptionsLoadTheirChoiceAndToggle)
{
    struct Case
    {
        const char *taskbarChoice;
        int rt, ps;
    };
    for (const Case &c : {Case{"DRT", 1, 0}, Case{"DPS", 0, 1}, Case{"", 0, 1}, Case{"drt", 0, 1}}) {
        SCOPED_TRACE(c.taskbarChoice);
        auto p = loaded({{"Show info taskbar", "1"}, {"Info taskbar", c.taskbarChoice}});
        EXPECT_EQ(p->data(Page::TaskbarShowsRt), c.rt);
        EXPECT_EQ(p->data(Page::TaskbarShowsRtTitle), c.rt);
        EXPECT_EQ(p->data(Page::TaskbarShowsPs), c.ps);
        EXPECT_EQ(p->data(Page::ShowInfoOnTaskbar), 1);
    }

    auto p = loaded({{"Show info window", "1"}, {"No show logo", "1"}});
    EXPECT_EQ(p->events(Page::ShowInfoWindowState), texts({"1"}));
    EXPECT_EQ(p->data(Page::ShowInfoWindow), 1);
    EXPECT_EQ(p->data(Page::NoLogo), 1);
    p->fire(Page::ToggleShowInfoWindow);
    EXPECT_EQ(p->data(Page::ShowInfoWindow), 0);
    EXPECT_EQ(p->events(Page::ShowInfoWindowState), texts({"1", "0"}));

    // The choice shows only while the taskbar title is wanted; a click on it is what is saved.
    p->fire(Page::ShowPage);
    p->click("Show info");
    EXPECT_FALSE(p->control("Show Dynamic RT")->isVisible());
    p->click("Show info on taskbar when minimized");
    ASSERT_TRUE(p->control("Show Dynamic RT")->isVisible());
    p->click("Show Dynamic RT");
    EXPECT_EQ(p->data(Page::TaskbarShowsRt), 1);
    EXPECT_EQ(p->data(Page::TaskbarShowsPs), 0);
    p->fire(Page::Save);
    EXPECT_EQ(ini().readText("Other settings", "Info taskbar"), "DRT");
    EXPECT_EQ(ini().readInteger("Other settings", "Show info taskbar", -1), 1);
}

// What loading fires, in order, and what follows "Read thermometer".
TEST_F(OtherSettingsPageTest, ThermometerOptionsLoadAndFollowReadThermometer)
{
    using E = Page::Event;
    struct Case
    {
        const char *read, *invert, *unit;
        std::vector<std::pair<uint16_t, const char *>> fired;
    };
    const Case cases[] = {
        {"0", "0", nullptr, {{E::ReadThermometer, "0"}, {E::SensorSwap, "0"}, {E::TemperatureUnit, "0"}}},
        {"1",
         "1",
         "F",
         {{E::ReadThermometer, "1"},
          {E::SensorPolling, "1"},
          {E::ReadThermometer, "1"},
          {E::SensorSwap, "1"},
          {E::SensorSwap, "1"},
          {E::TemperatureUnit, "1"}}},
        {"1",
         "0",
         "C",
         {{E::ReadThermometer, "1"},
          {E::SensorPolling, "1"},
          {E::ReadThermometer, "1"},
          {E::SensorSwap, "0"},
          {E::TemperatureUnit, "0"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.read) + c.invert + (c.unit ? c.unit : "-"));
        std::vector<std::pair<QByteArray, QByteArray>> keys = {{"Read thermometer", c.read},
                                                               {"Invert sensors", c.invert}};
        if (c.unit) keys.push_back({"Select temperature", c.unit});
        auto p = loaded(keys);
        std::vector<std::pair<uint16_t, QByteArray>> expected;
        for (const auto &[index, value] : c.fired)
            expected.push_back({index, value});
        EXPECT_EQ(p->fired(), expected);
        const bool reading = QByteArray(c.read) == "1";
        for (const char *name : {"Invert sensors", "Use 'C", "Use 'F"})
            EXPECT_EQ(p->enabled(name), reading) << name;
        EXPECT_EQ(p->checked("Use 'F"), c.unit && QByteArray(c.unit) == "F");
        EXPECT_EQ(p->checked("Use 'C"), !(c.unit && QByteArray(c.unit) == "F"));
    }

    // By hand: reading on, 'F (stored at once), swap; reading off again.
    auto p = loaded({});
    p->page->events.entries.clear();
    p->fire(Page::ShowPage);
    p->click("Thermometer ");
    p->click("Read thermometer");
    p->click("Use 'F");
    EXPECT_EQ(ini().readText("Other settings", "Select temperature"), "F");
    p->click("Invert sensors");
    p->click("Read thermometer");
    EXPECT_EQ(p->fired(), (std::vector<std::pair<uint16_t, QByteArray>>{{E::ReadThermometer, "1"},
                                                                        {E::SensorPolling, "1"},
                                                                        {E::TemperatureUnit, "1"},
                                                                        {E::SensorSwap, "1"},
                                                                        {E::ReadThermometer, "0"},
                                                                        {E::SensorPolling, "0"}}));
    EXPECT_FALSE(p->enabled("Invert sensors"));

    p->fire(Page::StreetSensor, StringData("21.5'C"));
    p->fire(Page::HomeSensor, StringData("NO SENSOR"));
    EXPECT_EQ(p->control<QLabel>("StreetSensor")->text(), QStringLiteral("21.5'C"));
    EXPECT_EQ(p->control<QLabel>("HomeSensor")->text(), QStringLiteral("NO SENSOR"));
    EXPECT_EQ(p->events(Page::StreetSensorText), texts({"21.5'C"}));
    EXPECT_EQ(p->events(Page::HomeSensorText), texts({"NO SENSOR"}));
}

// Save writes every key of the page; "Select temperature" only changes on a click.
TEST_F(OtherSettingsPageTest, SaveWritesWhatLoadRead)
{
    const std::vector<std::pair<QByteArray, QByteArray>> stored = {
        {"Autorun", "1"},           {"Auto connect", "1"},   {"Auto on dps", "1"},
        {"Auto on drt", "0"},       {"Auto to tray", "1"},   {"Show info window", "1"},
        {"Show info taskbar", "0"}, {"Info taskbar", "DRT"}, {"No show logo", "1"},
        {"Read thermometer", "1"},  {"Invert sensors", "1"}, {"Select temperature", "F"}};
    auto p = loaded(stored);
    ini().write("Day of week", "Friday", "Fri");
    p->fire(Page::Load);
    QFile::remove(homeFile(QStringLiteral("rds.ini")));
    p->fire(Page::Save);
    for (const auto &[key, value] : stored) {
        if (key == "Select temperature") continue;
        EXPECT_EQ(ini().readText("Other settings", key), value) << key.toStdString();
    }
    EXPECT_EQ(ini().readText("Other settings", "Select temperature"), "");
    EXPECT_EQ(ini().readText("Day of week", "Friday"), "Fri");
    EXPECT_EQ(ini().readInteger("Day of week", "Monday", -1), 0); // written, empty
    const QByteArray file = readBytes(homeFile(QStringLiteral("rds.ini")));
    EXPECT_TRUE(file.contains("Sunday=")) << file.toStdString();
}

TEST_F(OtherSettingsPageTest, TheSelectorBringsEachPanelToTheFront)
{
    PageWindow p;
    QWidget *page = p.control("OtherSettingsPage");
    EXPECT_EQ(page->geometry(), QRect(83, 46, 470, 315));
    const auto inFront = [&](const char *panel) {
        QWidget *w = p.control(panel);
        QWidget *top = page->childAt(w->geometry().topLeft() + QPoint(w->width() - 3, w->height() - 3));
        return top == w || w->isAncestorOf(top);
    };
    EXPECT_TRUE(inFront("AutostartPanel"));
    const struct
    {
        const char *caption, *panel;
    } items[] = {{"Name of days\r\nfor %Day%", "DayNamesPanel"},
                 {"Show info", "InfoOptionsPanel"},
                 {"Thermometer ", "ThermometerPanel"},
                 {"Remote control", "RemotePanel"},
                 {"Automation", "AutomationPanel"},
                 {"Autostart", "AutostartPanel"}};
    for (const auto &item : items) {
        SCOPED_TRACE(item.panel);
        p.click(item.caption);
        EXPECT_TRUE(inFront(item.panel));
        QWidget *panel = p.control(item.panel);
        EXPECT_TRUE(page->rect().contains(panel->geometry()));
        for (QWidget *control : panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(panel->rect().contains(control->geometry())) << control->objectName().toStdString();
        EXPECT_EQ(p.control("SettingsMarker")->y(), p.control(item.caption)->y());
    }
}

// Every change the user makes is reported, so that it can be saved soon; a box ticked by loading is not.
TEST_F(OtherSettingsPageTest, UserChangesAreReported)
{
    auto p = loaded({{"Auto connect", "1"}, {"Show info window", "1"}, {"Read thermometer", "1"}});
    // The seven day names that the load put in.
    EXPECT_EQ(p->events(Page::SettingsChanged).size(), 7u);
    const struct
    {
        const char *panel, *control;
    } clicks[] = {{"Autostart", "Start Quiven on system startup"},
                  {"Autostart", "Auto Enable Dynamic PS"},
                  {"Autostart", "Auto Enable Dynamic RT"},
                  {"Autostart", "Auto Connect"},
                  {"Autostart", "Auto to tray"},
                  {"Show info", "Show info window when minimized to tray"},
                  {"Show info", "Show info on taskbar when minimized"},
                  {"Show info", "Show Dynamic RT"},
                  {"Show info", "Show Dynamic PS"},
                  {"Show info", "Not to show a logo"},
                  {"Thermometer ", "Use 'F"},
                  {"Thermometer ", "Use 'C"},
                  {"Thermometer ", "Invert sensors"},
                  {"Thermometer ", "Read thermometer"}};
    size_t count = 7;
    for (const auto &click : clicks) {
        SCOPED_TRACE(click.control);
        p->click(click.panel);
        p->click(click.control);
        EXPECT_EQ(p->events(Page::SettingsChanged).size(), ++count);
    }
    p->fire(Page::ToggleShowInfoWindow);
    EXPECT_EQ(p->events(Page::SettingsChanged).size(), ++count);
    p->click("Name of days\r\nfor %Day%");
    auto *monday = p->control<QLineEdit>("Monday");
    monday->setFocus();
    QTest::keyClicks(monday, "Mo");
    EXPECT_EQ(p->events(Page::SettingsChanged).size(), count + 2);
}

// The remote control's keys are read and written in their own section; the API key and the settings'
// warning show once the settings were handed on; the password's stored form is kept by a save.
TEST_F(OtherSettingsPageTest, RemoteControlKeysLoadAndSaveAndWarn)
{
    const std::vector<std::pair<QByteArray, QByteArray>> stored = {{"Enabled", "1"},
                                                                   {"Address", "0.0.0.0"},
                                                                   {"Port", "9001"},
                                                                   {"Certificate", "/etc/ssl/c.pem"},
                                                                   {"Key", "/etc/ssl/k.pem"}};
    writeSettings({});
    for (const auto &[key, value] : stored)
        ini().write("Remote control", key, value);
    ini().write("Remote control", "ApiKey", "00112233445566778899aabbccddeeff");
    PageWindow p;
    p.fire(Page::Load);
    EXPECT_EQ(p.control<QLineEdit>("RemoteAddress")->text(), "0.0.0.0");
    EXPECT_TRUE(p.checked("Remote control in a browser"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !p.control<QLabel>("RemoteApiKey")->text().isEmpty(); }, WaitMs));
    EXPECT_EQ(p.control<QLabel>("RemoteApiKey")->text(), "00112233445566778899aabbccddeeff");
    // Without a password a non-local address is not served, and the panel says so.
    EXPECT_TRUE(p.control<QLabel>("RemoteWarning")->text().contains("needs a password"));

    ini().write("Remote control", "Password", "pbkdf2-sha256$1$00$00");
    for (const auto &[key, value] : stored)
        ini().remove("Remote control", key);
    p.fire(Page::Save);
    for (const auto &[key, value] : stored)
        EXPECT_EQ(ini().readText("Remote control", key), value) << key.toStdString();
    EXPECT_EQ(ini().readText("Remote control", "Password"), "pbkdf2-sha256$1$00$00");
    p.click("Remote control in a browser");
    p.fire(Page::Save);
    EXPECT_EQ(ini().readText("Remote control", "Enabled"), "0");
}
