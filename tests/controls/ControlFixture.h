// SPDX-License-Identifier: GPL-3.0-or-later
// A shown window to put controls on, for tests that fire and record (see HookedTest).
#pragma once

#include "support/HookedTest.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

class ControlTest : public HookedTest
{
  protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->setGeometry(50, 50, 600, 500);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // Clicks `widget` at its centre (or at `at`) with `button`.
    static void click(QWidget *widget, Qt::MouseButton button = Qt::LeftButton, QPoint at = QPoint())
    {
        QTest::mouseClick(widget, button, Qt::NoModifier, at.isNull() ? widget->rect().center() : at);
    }

    // Declared before the elements of a test, so that they are freed first, as a container frees them.
    std::unique_ptr<QWidget> window;
};
