// A shown window to put controls on, with the hooks enabled and a recorder to wire outputs to.
#pragma once

#include "support/Recorder.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

class ControlTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        SetHooksEnabled(true);
        window = std::make_unique<QWidget>();
        window->setGeometry(50, 50, 600, 500);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override { SetHooksEnabled(true); }

    // Clicks `widget` at its centre (or at `at`) with `button`.
    static void click(QWidget *widget, Qt::MouseButton button = Qt::LeftButton, QPoint at = QPoint())
    {
        QTest::mouseClick(widget, button, Qt::NoModifier, at.isNull() ? widget->rect().center() : at);
    }

    // Declared before the elements of a test, so that they are freed first, as a container frees them.
    std::unique_ptr<QWidget> window;
    Recorder rec;
};

inline constexpr auto &Text = StringData;

inline constexpr auto &Number = IntegerData;

// Fires an input of an element with a copy of `value`, as a wire would.
template <class E, class C>
void Send(E &element, void (C::*input)(TData &, uint16_t), const TData &value = TData())
{
    TData d = value;
    (element.*input)(d, 0);
}

// The answer of a value handler.
template <class E, class C> TData Ask(E &element, void (C::*handler)(TData &, uint16_t))
{
    TData d;
    (element.*handler)(d, 0);
    return d;
}

// A two-value record (a, b) as a container's pair of values arrives; frees its link when it goes (from a
// copy: firing `data` consumes it).
struct Pair
{
    Pair(int32_t a, int32_t b)
    {
        SetInteger(data, a);
        TData second;
        SetInteger(second, b);
        AppendChain(data, second);
        built = data;
    }
    ~Pair() { FreeChain(built); }
    TData data;
    TData built;
};
