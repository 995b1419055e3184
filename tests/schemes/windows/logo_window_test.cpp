// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/StartList.h"
#include "schemes/windows/LogoWindow.h"
#include "support/SubSchemeHarness.h"

#include "support/HookedTest.h"
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {
constexpr int WaitMs = 60000;

class LogoWindowTest : public HookedTest
{
  protected:
    void SetUp() override
    {
        // Made after the program started: the logo's window gets its start notification at once.
        SetStartFlag(true);
        owner.resize(565, 464);
    }

    QWidget *logoWindow() const
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->windowTitle() == QLatin1String("Quiven logo")) return window;
        return nullptr;
    }

    QWidget owner;
};
} // namespace

TEST_F(LogoWindowTest, ShowsRoundWithoutTaskbarButtonThenFadesAndCloses)
{
    SubSchemeHarness logo(0, &LogoWindow::create, &owner);
    QWidget *window = logoWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isVisible());

    logo.fire(LogoWindow::ShowLogo);
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(LogoWindow::Size, LogoWindow::Size));
    EXPECT_EQ(window->windowType(), Qt::Tool) << "no taskbar button";
    const QPoint offCentre =
        window->geometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE(offCentre.manhattanLength(), 2);
    const QRegion shape = window->mask();
    EXPECT_TRUE(shape.contains(QPoint(150, 150)));
    EXPECT_TRUE(shape.contains(QPoint(150, 2)));
    EXPECT_FALSE(shape.contains(QPoint(2, 2))) << "the mask's white corners are cut away";
    EXPECT_FALSE(shape.contains(QPoint(297, 297)));

    // It stays opaque for ten ticks, then fades, then closes.
    double lowestOpacityShown = 1.0;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (window->isVisible())
                lowestOpacityShown = std::min(lowestOpacityShown, window->windowOpacity());
            return !window->isVisible();
        },
        WaitMs));
    EXPECT_LT(lowestOpacityShown, 0.5) << "the logo fades before it closes";
}

TEST_F(LogoWindowTest, ClosesAtOnceWhenTold)
{
    SubSchemeHarness logo(0, &LogoWindow::create, &owner);
    logo.fire(LogoWindow::ShowLogo);
    ASSERT_TRUE(logoWindow()->isVisible());
    logo.fire(LogoWindow::CloseLogo);
    EXPECT_FALSE(logoWindow()->isVisible());
    EXPECT_DOUBLE_EQ(logoWindow()->windowOpacity(), 1.0);
}
