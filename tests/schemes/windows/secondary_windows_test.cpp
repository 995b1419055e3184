// SPDX-License-Identifier: GPL-3.0-or-later
// The secondary windows inside the whole program: their places are kept while they stay open, and where
// the desktop has no tray the information page shows them. The help button says when it opens nothing.
#include "runtime/MessageBox.h"
#include "shared/SettingsFile.h"
#include "support/MainWindowFixture.h"
#include "support/ScratchOpener.h"

#include <QApplication>
#include <QSystemTrayIcon>
#include <functional>

namespace {

std::vector<std::pair<QByteArray, QByteArray>> g_boxes;

void recordBox(const QByteArray &text, const QByteArray &caption)
{
    g_boxes.emplace_back(text, caption);
}

// The four windows that remember their place: their names and sections in rds.ini.
const struct
{
    const char *name;
    const char *section;
} Windows[] = {{"Info window", "Info window"},
               {"Thermometer window", "Thermometer Window"},
               {"DPS Scheduler", "DPS Scheduler"},
               {"DRT Scheduler", "DRT Scheduler"}};

class SecondaryWindows : public MainWindowFixture
{
  protected:
    static QWidget *topLevel(const char *name)
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QLatin1String(name)) return widget;
        return nullptr;
    }
    struct Place
    {
        const char *section;
        QPoint at;
    };
    // Shows each window and moves it to a place of its own.
    std::vector<Place> showAndMoveEach()
    {
        std::vector<Place> places;
        int offset = 0;
        for (const auto &w : Windows) {
            QWidget *window = topLevel(w.name);
            EXPECT_NE(window, nullptr) << w.name;
            if (!window) continue;
            window->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window, WaitMs)) << w.name;
            offset += 10;
            const QPoint at(100 + offset, 200 + offset);
            window->move(at);
            places.push_back({w.section, at});
        }
        return places;
    }
    bool holdsAll(const std::vector<Place> &places) const
    {
        const SettingsFile ini(homeFile("rds.ini"));
        return std::all_of(places.begin(), places.end(), [&](const Place &place) {
            return QPoint(ini.readInteger(place.section, "Left", -1),
                          ini.readInteger(place.section, "Top", -1)) == place.at;
        });
    }
};

} // namespace

TEST_F(SecondaryWindows, OpenWindowsKeepTheirPlaceWhenTheProgramEnds)
{
    const struct
    {
        const char *name;
        std::function<void()> close;
    } cases[] = {{"the Close button", [this] { click("Close"); }},
                 {"the system's close command", [this] { program->closeBySystem(); }}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(homeFile("rds.ini"));
        start();
        const std::vector<Place> places = showAndMoveEach();
        c.close();
        EXPECT_FALSE(HooksEnabled()) << "the program ended";
        EXPECT_TRUE(holdsAll(places)) << settings().constData();
        stop();
    }
}

TEST_F(SecondaryWindows, AMoveReachesTheFileWithTheBatchedSave)
{
    start();
    const std::vector<Place> places = showAndMoveEach();
    EXPECT_TRUE(QTest::qWaitFor([&] { return holdsAll(places); }, WaitMs)) << settings().constData();
    EXPECT_TRUE(HooksEnabled()) << "while the program runs";
}

TEST_F(SecondaryWindows, WithoutATrayTheInformationPageShowsBothWindows)
{
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable()) << "the offscreen platform has no tray";
    linkPort();
    start();
    click("Information");
    for (const auto &[button, window] : {std::pair{"Info window button", "Info window"},
                                         std::pair{"Thermometer button", "Thermometer window"}}) {
        SCOPED_TRACE(button);
        ASSERT_FALSE(topLevel(window)->isVisible());
        ASSERT_TRUE(control(button) && control(button)->isVisible());
        click(button);
        EXPECT_TRUE(QTest::qWaitFor([&] { return topLevel(window)->isVisible(); }, WaitMs));
    }
}

TEST_F(SecondaryWindows, HelpThatOpensNothingSaysSoWithTheFilesPath)
{
    // An opener that fails, as one whose browser would not start; then none at all, as on a station
    // without xdg-utils. Either is told in a box that does not wait.
    for (const int status : {3, ScratchOpener::NoOpener}) {
        SCOPED_TRACE(status);
        ScratchOpener opener(status);
        g_boxes.clear();
        const TMessageBoxFunction before = SetNoticeFunction(recordBox);
        writeBytes(homeFile("help.pdf"), "%PDF-1.4\n");
        if (!program) start();
        click("      Help       ");
        EXPECT_TRUE(ScratchOpener::waitUntilOpenersEnded());
        SetNoticeFunction(before);
        ASSERT_EQ(g_boxes.size(), 1u);
        EXPECT_TRUE(g_boxes[0].first.contains(QFile::encodeName(homeFile("help.pdf"))))
            << g_boxes[0].first.data();
        EXPECT_EQ(g_boxes[0].second, "Help");
    }
}
