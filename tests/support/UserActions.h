// SPDX-License-Identifier: GPL-3.0-or-later
// What a user does to the controls of a window in the widget tests, by the controls' names: find one,
// click it, pick an item of a drop-down list, type into an edit. A fixture derives from it and names the
// widget that holds its controls.
#pragma once

#include "controls/FindControl.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

class UserActions
{
  public:
    virtual ~UserActions() = default;

    // The control named `name` (its caption or the name given to it) as a T; a failure when there is none.
    template <class T = QWidget> T *control(const QByteArray &name) const
    {
        T *found = FindControl<T>(controlRoot(), name);
        EXPECT_NE(found, nullptr) << name.constData();
        return found;
    }
    // A click near the left edge, half-way down: on a check box's mark, on a button's face, on a label's
    // text.
    void click(const QByteArray &name) const
    {
        QWidget *w = control(name);
        ASSERT_NE(w, nullptr) << name.constData();
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, w->height() / 2));
    }
    // Clicks button `button` of the panel `panel` (panels may have buttons of the same caption).
    void clickIn(const QByteArray &panel, const QByteArray &button) const
    {
        auto *found = FindControl<QAbstractButton>(control(panel), button);
        ASSERT_NE(found, nullptr) << panel.constData() << " " << button.constData();
        QTest::mouseClick(found, Qt::LeftButton);
    }
    // The user picks an item of a drop-down list.
    void pick(const QByteArray &list, int index) const
    {
        auto *box = control<QComboBox>(list);
        ASSERT_NE(box, nullptr);
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    // The user replaces the text of an edit by typing.
    void type(const QByteArray &edit, const QString &text) const
    {
        auto *line = control<QLineEdit>(edit);
        ASSERT_NE(line, nullptr);
        line->selectAll();
        if (text.isEmpty())
            QTest::keyClick(line, Qt::Key_Delete);
        else
            QTest::keyClicks(line, text);
    }

  protected:
    // The widget that holds the controls.
    virtual QWidget *controlRoot() const = 0;
};
