// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/MessageBox.h"
#include "runtime/ProgramEntry.h"
#include "runtime/TEventPoint.h"
#include "runtime/hiMultiBase.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// These tests check ProgramEntry: the "/ih" argument shows only the ProgramCredit box and builds
// nothing, while any other argument, including "/IH", builds the scheme once with hooks off, runs
// the event loop and returns 0. The globals record what the plain-function callbacks saw.
std::vector<QByteArray> g_boxes;
int g_built = 0;
bool g_hooksWhileBuilding = true;

void recordBox(const QByteArray &text, const QByteArray &)
{
    g_boxes.push_back(text);
}

// The zero-delay quit timer ends the event loop that ProgramEntry starts, so the test returns.
// Whether hooks were on at build time is captured here.
TClassMultiBase *buildAndQuit()
{
    ++g_built;
    g_hooksWhileBuilding = HooksEnabled();
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    return new TClassMultiBase;
}

TEST(ProgramEntryTest, CreditArgumentShowsOneBoxAndBuildsNothing)
{
    g_boxes.clear();
    g_built = 0;
    // The previous message box function is restored afterwards, so later tests are not affected.
    const TMessageBoxFunction before = SetMessageBoxFunction(recordBox);
    EXPECT_EQ(ProgramEntry({"quiven", "/ih"}, buildAndQuit), 0);
    SetMessageBoxFunction(before);
    EXPECT_EQ(g_boxes, (std::vector<QByteArray>{ProgramCredit}));
    EXPECT_EQ(g_built, 0);
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

TEST(ProgramEntryTest, OtherwiseBuildsWithHooksDisabledRunsTheLoopAndEnds)
{
    g_built = 0;
    EXPECT_EQ(ProgramEntry({"quiven", "/IH"}, buildAndQuit), 0);
    EXPECT_EQ(g_built, 1);
    EXPECT_FALSE(g_hooksWhileBuilding);
    EXPECT_FALSE(HooksEnabled());
}

} // namespace
