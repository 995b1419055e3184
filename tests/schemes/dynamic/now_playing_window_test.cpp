// SPDX-License-Identifier: GPL-3.0-or-later
// The now-playing window: scrolling and paging through 'HELLO WORLD', mode changes, an empty title.
#include "runtime/Read.h"
#include "schemes/dynamic/NowPlayingWindow.h"
#include "support/Recorder.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Tick advances the window, Scroll and Page switch the mode, Reset restarts the counter, Title
// changes the answered text.
enum Step { Tick, Scroll, Page, Reset, Title };

struct Action
{
    Step step;
    QByteArray title = {}; // for Title
};

class NowPlayingWindowTest : public ::testing::Test
{
  protected:
    NowPlayingWindowTest()
    {
        // Hooks are enabled before renew() builds the first window.
        SetHooksEnabled(true);
        renew();
    }
    // A window as made, reading the title "HELLO WORLD".
    void renew()
    {
        // The title is set before the window is made, so every case starts from "HELLO WORLD".
        setTitle("HELLO WORLD");
        window = std::make_unique<TNowPlayingWindow>();
        // The window reads its text from answer slot 0 and sends its timer interval to input 0 of
        // `events`.
        window->dtText = Recorder::answer(&answers, 0);
        window->onInterval = Recorder::input(&events, 0);
    }
    void setTitle(const QByteArray &title) { SetString(answers.answers[0], title); }
    // Runs the actions and returns the window after each tick.
    std::vector<QByteArray> run(const std::vector<Action> &actions)
    {
        std::vector<QByteArray> windows;
        for (const Action &a : actions) {
            TData position;
            // Every action gets 10 as its data; the mode changes take it as the period.
            SetInteger(position, 10);
            switch (a.step) {
            case Tick:
                window->doTick(position, 0);
                // Only ticks record the window, so `windows` has one entry per Tick.
                windows.push_back(current());
                break;
            case Scroll:
                // The modes are reached through FireData, while tick and reset are called
                // directly.
                FireData(Point<&TNowPlayingWindow::doScrollMode>(window.get()), position);
                break;
            case Page:
                FireData(Point<&TNowPlayingWindow::doPageMode>(window.get()), position);
                break;
            case Reset:
                window->doReset(position, 0);
                break;
            case Title:
                setTitle(a.title);
                break;
            }
        }
        return windows;
    }
    QByteArray current()
    {
        TData d;
        // getWindow fills `d` with the eight-character-or-shorter text now shown.
        window->getWindow(d, 0);
        return ToString(d);
    }

    Recorder answers;
    Recorder events;
    std::unique_ptr<TNowPlayingWindow> window;
};

TEST_F(NowPlayingWindowTest, WindowsOfEachMode)
{
    // Builds n ticks; `then` appends one action list to another.
    const auto ticks = [](int n) { return std::vector<Action>(size_t(n), Action{Tick}); };
    const auto then = [](std::vector<Action> a, const std::vector<Action> &b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const struct
    {
        const char *what;
        std::vector<Action> actions;
        std::vector<QByteArray> windows;
    } cases[] = {
        {"scrolling",
         then({{Scroll}}, ticks(13)),
         {"HELLO WO", "ELLO WOR", "LLO WORL", "LO WORLD", "O WORLD", " WORLD", "WORLD", "ORLD", "RLD", "LD",
          "D", "HELLO W", "HELLO WO"}},
        {"paging from the start", then({{Page}}, ticks(6)), {"ORLD", "", "HELLO WO", "RLD", "", "HELLO WO"}},
        {"a mode change keeps the counter",
         then(then({{Scroll}}, ticks(3)), then({{Page}}, ticks(3))),
         {"HELLO WO", "ELLO WOR", "LLO WORL", "D", "", "HELLO WO"}},
        {"a reset goes back to the minimum",
         then(then(ticks(4), {{Reset}}), ticks(2)),
         {"HELLO WO", "ELLO WOR", "LLO WORL", "LO WORLD", "HELLO WO", "ELLO WOR"}},
        {"an empty title keeps the last window",
         then(then(ticks(2), {{Title, ""}}), ticks(2)),
         {"HELLO WO", "ELLO WOR", "ELLO WOR", "ELLO WOR"}},
        {"a short title", then({{Title, "AB"}}, ticks(4)), {"AB", "B", "AB", "AB"}},
    };
    // Renewed for each case so that the counter, the mode and the title start fresh.
    for (const auto &c : cases) {
        renew();
        EXPECT_EQ(run(c.actions), c.windows) << c.what;
    }
}

TEST_F(NowPlayingWindowTest, ModesGiveTheWindowTimersInterval)
{
    TData position;
    SetInteger(position, 10);
    FireData(Point<&TNowPlayingWindow::doScrollMode>(window.get()), position);
    SetInteger(position, 4);
    FireData(Point<&TNowPlayingWindow::doPageMode>(window.get()), position);
    // Scroll mode 10 gives 1000 ms at 100 ms a step; page mode 4 gives 2000 ms at 500 ms a step.
    EXPECT_EQ(events.texts(), (std::vector<QByteArray>{"1000", "2000"}));
}

} // namespace
