// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/hiMultiElement.h"
#include "schemes/main/SingleInstanceGuard.h"
#include "support/HookedTest.h"
#include "support/ScopedRuntimeFolder.h"
#include "support/SubSchemeHarness.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {
constexpr int WaitMs = 30000;

// One guard built the way the main window builds it, its events recorded.
struct Guard : SubSchemeHarness
{
    Guard() : SubSchemeHarness(SingleInstanceGuard::EventCount, &SingleInstanceGuard::create) {}
    void check() { fire(SingleInstanceGuard::Check); }
};

class SingleInstance : public HookedTest
{
  protected:
    void SetUp() override
    {
        // Keeps away from the slot of a program that may be running on this machine.
        qputenv("QUIVEN_SLOT_NAME", "SingleInstanceTest-" +
                                        QByteArray::number(QCoreApplication::applicationPid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { qunsetenv("QUIVEN_SLOT_NAME"); }

    ScopedRuntimeFolder runtimeFolder;
};

std::unique_ptr<QWidget> window(const QString &title, bool visible)
{
    auto widget = std::make_unique<QWidget>();
    widget->setWindowTitle(title);
    widget->resize(200, 100);
    widget->setVisible(visible);
    return widget;
}
} // namespace

TEST_F(SingleInstance, SecondStartPostsToTheFirstAndReportsItself)
{
    auto first = std::make_unique<Guard>();
    first->check();
    EXPECT_TRUE(first->events.entries.empty()) << "the first instance keeps running quietly";

    Guard second;
    second.check();
    EXPECT_EQ(second.events.named(), second.events.named({1}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !first->events.entries.empty(); }, WaitMs));
    EXPECT_EQ(first->events.named(), first->events.named({0}));
    EXPECT_EQ(first->events.texts(0), std::vector<QByteArray>{""});

    // Once the first instance has gone, the next start is a first instance again.
    first.reset();
    Guard third;
    third.check();
    EXPECT_TRUE(third.events.entries.empty());
}

TEST_F(SingleInstance, SecondStartBringsTheWindowTitledFformToTheForeground)
{
    const auto fform = window("Fform", true);
    const auto hidden = window("Fform", false);
    const auto lookalike = window("fform", true);
    lookalike->activateWindow();
    if (!QTest::qWaitForWindowActive(lookalike.get(), WaitMs))
        GTEST_SKIP() << "this platform does not activate windows";

    Guard first;
    first.check();
    Guard second;
    second.check();
    EXPECT_EQ(second.events.named(), second.events.named({1}));
    EXPECT_TRUE(QTest::qWaitForWindowActive(fform.get(), WaitMs));
    EXPECT_TRUE(fform->isVisible());
    EXPECT_FALSE(hidden->isVisible()) << "only visible windows are walked";
    EXPECT_FALSE(lookalike->isActiveWindow());
}
