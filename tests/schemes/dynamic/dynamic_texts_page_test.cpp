// SPDX-License-Identifier: GPL-3.0-or-later
// The dynamic texts page's controls and inputs: switching DPS and DRT, the file dialogs, the display
// modes, and its keys in "rds.ini".
#include "platform/FileDialog.h"
#include "schemes/dynamic/DynamicTextsPageFixture.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

using Events = std::vector<std::pair<uint16_t, QByteArray>>;

// Flattens the recorder's entries into (index, text) pairs in the order they were recorded, so one
// EXPECT_EQ compares everything a step sent, order included.
Events eventsOf(const Recorder &r)
{
    Events out;
    for (const Recorder::Entry &e : r.entries)
        out.emplace_back(e.index, ToString(e.value));
    return out;
}

TEST_F(DynamicTextsPageTest, SwitchingDpsAndDrt)
{
    // Each step fires `input` with `value` and expects exactly `events`, then the checked states
    // `dps` and `drt`. The toggles ignore the value: ToggleDynamicRt with 0 turns DRT on. A second
    // SwitchOff, with both already off, sends nothing.
    const struct
    {
        uint16_t input;
        int32_t value;
        Events events;
        bool dps, drt;
    } steps[] = {
        {P::SetDynamicPs, 1, {{P::DynamicPsOn, "1"}, {P::DynamicPsState, "1"}}, true, false},
        {P::ToggleDynamicRt, 0, {{P::DynamicRtState, "1"}}, true, true},
        {P::SwitchOff,
         0,
         {{P::DynamicPsOff, "0"}, {P::DynamicPsState, "0"}, {P::DynamicRtState, "0"}},
         false,
         false},
        {P::SwitchOff, 0, {}, false, false},
        {P::SetBoth,
         1,
         {{P::DynamicPsOn, "1"}, {P::DynamicPsState, "1"}, {P::DynamicRtState, "1"}},
         true,
         true},
        {P::ToggleDynamicPs, 0, {{P::DynamicPsOff, "0"}, {P::DynamicPsState, "0"}}, false, true},
        {P::SetDynamicRt, 0, {{P::DynamicRtState, "0"}}, false, false},
        {P::SetDynamicPs, 0, {{P::DynamicPsOff, "0"}, {P::DynamicPsState, "0"}}, false, false},
    };
    // The boxes are looked up once; firing the inputs changes their checked state without any
    // click.
    auto *dps = control<QAbstractButton>("Enable DPS");
    auto *drt = control<QAbstractButton>("Enable DRT");
    for (const auto &step : steps) {
        // Cleared before each step so that only this step's events are compared.
        page->events.entries.clear();
        page->fire(step.input, number(step.value));
        // The input index is streamed with each failure so the failing step can be told apart.
        EXPECT_EQ(eventsOf(page->events), step.events) << step.input;
        EXPECT_EQ(dps->isChecked(), step.dps) << step.input;
        EXPECT_EQ(drt->isChecked(), step.drt) << step.input;
        // What can be changed only while its cycle is off.
        for (const char *name : {"Dynamic PS path", "Dynamic PS browse", "Temperature path",
                                 "Temperature browse", "Now playing path", "Now playing browse",
                                 "Scrolling PS", "Page PS", "Scroll period", "Page period"})
            EXPECT_EQ(control(name)->isEnabled(), !step.dps) << name;
        // The DRT path and browse button follow only the DRT switch, never the DPS one.
        for (const char *name : {"Dynamic RT path", "Dynamic RT browse"})
            EXPECT_EQ(control(name)->isEnabled(), !step.drt) << name;
    }

    // The last step left DPS off, so this click checks the box and sends the same two events as
    // SetDynamicPs with 1.
    page->events.entries.clear();
    QTest::mouseClick(dps, Qt::LeftButton);
    EXPECT_EQ(eventsOf(page->events), (Events{{P::DynamicPsOn, "1"}, {P::DynamicPsState, "1"}}));
    // EnableSwitches with 0 disables both boxes whatever their checked state; with 1 they are
    // enabled again, as checked on DPS.
    page->fire(P::EnableSwitches, number(0));
    EXPECT_FALSE(dps->isEnabled());
    EXPECT_FALSE(drt->isEnabled());
    page->fire(P::EnableSwitches, number(1));
    EXPECT_TRUE(dps->isEnabled());
}

// Set by chooseFile so the test can check what the browse button passed to the dialog.
QString g_folder;
QString g_title;
// Open-file function for the tests: records the title and start folder and answers a path built
// from the title's second word, so the chosen file tells which dialog was opened.
QString chooseFile(const QString &title, const QString &, const QString &folder)
{
    g_title = title;
    g_folder = folder;
    // section(' ', 1, 1) takes the word after "Select": "Select Now Playing text file" gives
    // "/srv/air/Now.txt", and both dynamic rows give "Dynamic.txt".
    return QStringLiteral("/srv/air/") + title.section(QLatin1Char(' '), 1, 1) + QStringLiteral(".txt");
}

TEST_F(DynamicTextsPageTest, TheBrowseButtonsPutTheChosenFileIntoTheirEdits)
{
    // The previous function is kept and put back at the end so that later tests use it again.
    const TOpenFileFunction previous = SetOpenFileFunction(chooseFile);
    const struct
    {
        const char *row;
        const char *title;
        const char *chosen;
    } rows[] = {
        {"Dynamic PS", "Select Dynamic PS text file", "/srv/air/Dynamic.txt"},
        {"Dynamic RT", "Select Dynamic RT text file", "/srv/air/Dynamic.txt"},
        {"Temperature", "Select Temperature text file", "/srv/air/Temperature.txt"},
        {"Now playing", "Select Now Playing text file", "/srv/air/Now.txt"},
    };
    for (const auto &row : rows) {
        // An existing path in the home folder, so the dialog is expected to open in home().
        edit(row.row)->setText(homeFile(QStringLiteral("old.txt")));
        // Each browse button is named after its row plus " browse".
        QTest::mouseClick(control<QAbstractButton>((QByteArray(row.row) + " browse").constData()),
                          Qt::LeftButton);
        EXPECT_EQ(g_title, QLatin1String(row.title));
        EXPECT_EQ(g_folder, home()) << "the folder of the current path";
        EXPECT_EQ(edit(row.row)->text(), QLatin1String(row.chosen));
    }
    SetOpenFileFunction(previous);
}

// Ignores its arguments and always answers a path with accented and CJK characters.
QString chooseAccentedFile(const QString &, const QString &, const QString &)
{
    return QStringLiteral(u"/srv/café/音楽.txt");
}

// Paths are file-system names: whatever script they are in, they reach the edit, the file reading and
// "rds.ini" (as UTF-8) unchanged; a path the Windows program stored in its code page is still read.
TEST_F(DynamicTextsPageTest, PathsOutsideTheCodePageSurviveTheDialogAndTheSettings)
{
    // Put back right after the click, before any expectation, so the function is not left
    // installed.
    const TOpenFileFunction previous = SetOpenFileFunction(chooseAccentedFile);
    QTest::mouseClick(control<QAbstractButton>("Dynamic PS browse"), Qt::LeftButton);
    SetOpenFileFunction(previous);
    EXPECT_EQ(edit("Dynamic PS")->text(), QStringLiteral(u"/srv/café/音楽.txt"));

    writeBytes(homeFile(QStringLiteral("rds.ini")), "[Dynamic RT and PS]\r\n"
                                                    "Dynamic RT=/srv/\xCA\xE8\xED\xEE/rt.txt\r\n"
                                                    "Scroll=/srv/Motörhead/np.txt\r\n");
    // The "Scroll" key is loaded into the "Now playing" edit.
    page->fire(P::LoadSettings);
    EXPECT_EQ(edit("Dynamic RT")->text(), QStringLiteral(u"/srv/Кино/rt.txt"));
    EXPECT_EQ(edit("Now playing")->text(), QStringLiteral(u"/srv/Motörhead/np.txt"));

    edit("Dynamic PS")->setText(QStringLiteral(u"/srv/café/音楽.txt"));
    page->fire(P::SaveSettings);
    const QByteArray saved = readBytes(homeFile(QStringLiteral("rds.ini")));
    // Checked with contains() because the save writes other keys too; each line is the UTF-8 of
    // the literal.
    for (const char *line : {"Dynamic PS=/srv/café/音楽.txt\r\n", "Dynamic RT=/srv/Кино/rt.txt\r\n",
                             "Scroll=/srv/Motörhead/np.txt\r\n"})
        EXPECT_TRUE(saved.contains(line)) << line << "\n" << saved.constData();
}

// The keys do not match the control names: Thermometer fills "Temperature", Scroll fills "Now
// playing", Spos fills "Scroll period" and Wpos fills "Page period".
TEST_F(DynamicTextsPageTest, SettingsAreLoadedAndSavedUnderTheirKeys)
{
    writeBytes(homeFile(QStringLiteral("rds.ini")), "[Dynamic RT and PS]\r\n"
                                                    "Dynamic PS=/srv/ps.txt\r\n"
                                                    "Dynamic RT=/srv/rt.txt\r\n"
                                                    "Thermometer=/srv/t.txt\r\n"
                                                    "Scroll=/srv/np.txt\r\n"
                                                    "Spos=15\r\n"
                                                    "Wpos=7\r\n"
                                                    "Scroll/Page select=Page mode\r\n"
                                                    "From file=1\r\n"
                                                    "abc -> ABC=1\r\n"
                                                    "Fallback minutes=5\r\n"
                                                    "Fallback text=Radio X %Time2%\r\n");
    page->fire(P::LoadSettings);
    EXPECT_EQ(edit("Dynamic PS")->text(), QStringLiteral("/srv/ps.txt"));
    EXPECT_EQ(edit("Dynamic RT")->text(), QStringLiteral("/srv/rt.txt"));
    EXPECT_EQ(edit("Temperature")->text(), QStringLiteral("/srv/t.txt"));
    EXPECT_EQ(edit("Now playing")->text(), QStringLiteral("/srv/np.txt"));
    EXPECT_EQ(control<QSpinBox>("Scroll period")->value(), 15);
    EXPECT_EQ(control<QSpinBox>("Page period")->value(), 7);
    // The scroll label is the value in tenths of a second: 15 gives 1.5 s.
    EXPECT_EQ(control<QLabel>("Scroll period label")->text(), QStringLiteral("1.5 s"));
    // The page label counts half-seconds: 7 gives 3.5 s.
    EXPECT_EQ(control<QLabel>("Page period label")->text(), QStringLiteral("3.5 s"));
    EXPECT_TRUE(control<QAbstractButton>("Page PS")->isChecked());
    EXPECT_TRUE(control<QAbstractButton>("From file")->isChecked());
    // The key "abc -> ABC" checks the box named "Abc -> ABC".
    EXPECT_TRUE(control<QAbstractButton>("Abc -> ABC")->isChecked());
    EXPECT_EQ(control<QSpinBox>("Fallback minutes")->value(), 5);
    EXPECT_EQ(control<QLineEdit>("Fallback text")->text(), QStringLiteral("Radio X %Time2%"));

    // Saved in their order into a new file; the days shown (built, and loaded from no file) have nothing to
    // save without an edit, so they get no file.
    for (const auto &[window, day] : {std::pair{"DPS Scheduler", "Monday"}, {"DRT Scheduler", "Sunday"}}) {
        // Each window is opened with its button, one day is picked among its direct child buttons,
        // and the window is closed again.
        QTest::mouseClick(control<QAbstractButton>((QByteArray(window) + " button").constData()),
                          Qt::LeftButton);
        for (QPushButton *button : control(window)->findChildren<QPushButton *>(Qt::FindDirectChildrenOnly))
            if (button->text() == QLatin1String(day)) button->click();
        control(window)->close();
    }
    // Removed so that the bytes read back are only what SaveSettings writes.
    QFile::remove(homeFile(QStringLiteral("rds.ini")));
    edit("Now playing")->setText(QStringLiteral("/srv/title.txt"));
    // The box was checked by the load, so this click saves it as 0.
    QTest::mouseClick(control<QAbstractButton>("Abc -> ABC"), Qt::LeftButton);
    page->fire(P::SaveSettings);
    // The save order differs from the load order, and "Scroll/Page select" is absent because
    // SaveSettings does not write the display mode.
    EXPECT_EQ(readBytes(homeFile(QStringLiteral("rds.ini"))),
              QByteArray("[Dynamic RT and PS]\r\n"
                         "Thermometer=/srv/t.txt\r\n"
                         "Dynamic PS=/srv/ps.txt\r\n"
                         "Dynamic RT=/srv/rt.txt\r\n"
                         "Scroll=/srv/title.txt\r\n"
                         "Spos=15\r\n"
                         "abc -> ABC=0\r\n"
                         "Wpos=7\r\n"
                         "From file=1\r\n"
                         "Fallback minutes=5\r\n"
                         "Fallback text=Radio X %Time2%\r\n"));
    // The lower-case day names are the file names that would have been written.
    for (const char *file : {"DPS monday.dat", "DRT sunday.dat"})
        EXPECT_FALSE(QFile::exists(homeFile(QLatin1String(file)))) << file;
}

TEST_F(DynamicTextsPageTest, WithoutSettingsThePageScrollsAndReadsNoFiles)
{
    // Clicked first, so the load below is seen to put the page back to scrolling. The click writes
    // rds.ini, hence the removal after it.
    control<QAbstractButton>("Page PS")->click();
    QFile::remove(homeFile(QStringLiteral("rds.ini")));
    page->fire(P::LoadSettings);
    EXPECT_TRUE(control<QAbstractButton>("Scrolling PS")->isChecked());
    for (const char *box : {"From file", "Abc -> ABC", "Enable DPS", "Enable DRT"})
        EXPECT_FALSE(control<QAbstractButton>(box)->isChecked()) << box;
    for (const char *row : {"Dynamic PS", "Dynamic RT", "Temperature", "Now playing"})
        EXPECT_TRUE(edit(row)->text().isEmpty()) << row;
    EXPECT_EQ(control<QSpinBox>("Fallback minutes")->value(), 0) << "no fallback";
    EXPECT_TRUE(control<QLineEdit>("Fallback text")->text().isEmpty());
    EXPECT_FALSE(QFile::exists(homeFile(QStringLiteral("rds.ini")))) << "loading writes nothing";
}

// Each click leaves the file holding only the mode key; the second click replaces the value rather
// than adding a line.
TEST_F(DynamicTextsPageTest, PickingADisplayModeWritesItAtOnce)
{
    const struct
    {
        const char *button;
        const char *stored;
    } clicks[] = {{"Page PS", "Page mode"}, {"Scrolling PS", "Scroll mode"}};
    for (const auto &click : clicks) {
        QTest::mouseClick(control<QAbstractButton>(click.button), Qt::LeftButton);
        EXPECT_EQ(readBytes(homeFile(QStringLiteral("rds.ini"))),
                  QByteArray("[Dynamic RT and PS]\r\nScroll/Page select=") + click.stored + "\r\n");
    }
    // Moving an up-down only changes its label.
    control<QSpinBox>("Page period")->stepUp();
    // 5.5 s is 11 half-seconds, one step above 10.
    EXPECT_EQ(control<QLabel>("Page period label")->text(), QStringLiteral("5.5 s"));
    // 20 tenths give "2 s", with no trailing ".0".
    control<QSpinBox>("Scroll period")->setValue(20);
    EXPECT_EQ(control<QLabel>("Scroll period label")->text(), QStringLiteral("2 s"));
}

TEST_F(DynamicTextsPageTest, ThePageAsMade)
{
    QWidget *panel = control("DynamicTextsPage");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->geometry(), QRect(P::Left, P::Top, P::Width, P::Height));
    for (const char *caption : {"Dynamic PS text file path:", "Dynamic RT text file path:",
                                "Temperature text file path:", "'Now playing' text file path:"}) {
        bool found = false;
        // Searches all descendants, not only direct children, for a label with the caption.
        for (QLabel *l : panel->findChildren<QLabel *>())
            found = found || l->text() == QLatin1String(caption);
        EXPECT_TRUE(found) << caption;
    }
    EXPECT_EQ(control<QSpinBox>("Scroll period")->minimum(), 10);
    EXPECT_EQ(control<QSpinBox>("Scroll period")->maximum(), 20);
    EXPECT_EQ(control<QSpinBox>("Page period")->minimum(), 4);
    EXPECT_EQ(control<QSpinBox>("Page period")->maximum(), 20);
    // The fallback row, beside "Abc -> ABC" and inside the page: off, up to a day.
    EXPECT_EQ(control<QSpinBox>("Fallback minutes")->minimum(), 0);
    // 24 * 60 = 1440 minutes, one day.
    EXPECT_EQ(control<QSpinBox>("Fallback minutes")->maximum(), 24 * 60);
    for (const char *name :
         {"Fallback label", "Fallback minutes", "Fallback minutes label", "Fallback text"}) {
        const QRect place = control(name)->geometry();
        // The tops are compared after integer division by 4, so small offsets within the same
        // 4-pixel band pass.
        EXPECT_EQ(place.top() / 4, control("Abc -> ABC")->geometry().top() / 4) << name;
        // The rectangle is the page's own area, since child geometry is relative to the page.
        EXPECT_TRUE(QRect(0, 0, P::Width, P::Height).contains(place)) << name;
    }
    // The two buttons show the scheduler windows.
    for (const char *window : {"DPS Scheduler", "DRT Scheduler"}) {
        // Each window's button is named after the window plus " button" and shows the window's
        // name.
        auto *button = control<QAbstractButton>((QByteArray(window) + " button").constData());
        ASSERT_NE(button, nullptr) << window;
        EXPECT_EQ(button->text(), QLatin1String(window));
        ASSERT_NE(control(window), nullptr) << window;
        // The windows exist when the page is made but stay hidden until their button is clicked.
        EXPECT_FALSE(control(window)->isVisible()) << window;
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(control(window)->isVisible()) << window;
    }
}

} // namespace
