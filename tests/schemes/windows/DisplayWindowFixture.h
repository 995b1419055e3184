// SPDX-License-Identifier: GPL-3.0-or-later
// What the information and thermometer window tests share: a program folder of their own, the started
// program (windows show at once), the window's scheme built as its parent builds it, and access to the
// window's menu items and display labels.
#pragma once

#include "controls/DisplayText.h"
#include "controls/FindControl.h"
#include "support/ProgramFolderFixture.h"
#include "support/SubSchemeHarness.h"

#include "runtime/StartList.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <functional>

class DisplayWindowFixture : public ProgramFolderFixture
{
  protected:
    DisplayWindowFixture(const char *windowName, TCreateRoutine create, int events, int dataInputs)
        : m_name(windowName), m_create(create), m_events(events), m_dataInputs(dataInputs)
    {
    }
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        SetStartFlag(true);
        rebuild();
    }
    void TearDown() override
    {
        scheme.reset();
        SetHooksEnabled(false);
        ProgramFolderFixture::TearDown();
    }
    // Builds the scheme anew (the old one goes first, with its window) and finds its window.
    void rebuild()
    {
        scheme.reset();
        scheme = std::make_unique<SubSchemeHarness>(m_events, m_create, nullptr, m_dataInputs);
        w = window(m_name);
        ASSERT_NE(w, nullptr);
    }
    QAction *item(int index) const { return menuItem(w, QByteArray(m_name) + " menu", index); }

    static QWidget *window(const char *name) { return FindControl(name); }
    static TDisplayText *display(QWidget *window, const char *name)
    {
        return FindControl<TDisplayText>(window, name);
    }
    static QString textOf(QWidget *window, const char *name)
    {
        TDisplayText *label = display(window, name);
        return label ? label->text() : QStringLiteral("(no label)");
    }
    static bool shown(QWidget *window, const char *name)
    {
        TDisplayText *label = display(window, name);
        return label && !label->isHidden();
    }

    // Menu item `index`, counted as the menu counts them: sub-menu headers and separators included.
    static QAction *menuItem(QWidget *window, const QByteArray &menuName, int index)
    {
        auto *menu = FindControl<QMenu>(window, menuName);
        if (!menu) return nullptr;
        std::vector<QAction *> items;
        const std::function<void(QMenu *)> collect = [&](QMenu *m) {
            for (QAction *action : m->actions()) {
                items.push_back(action);
                if (action->menu()) collect(action->menu());
            }
        };
        collect(menu);
        return index < int(items.size()) ? items[size_t(index)] : nullptr;
    }

    std::unique_ptr<SubSchemeHarness> scheme;
    QWidget *w = nullptr;

    QByteArray settings() const { return readBytes(homeFile(QStringLiteral("rds.ini"))); }
    void writeSettings(const QByteArray &text) const
    {
        writeBytes(homeFile(QStringLiteral("rds.ini")), text);
    }

  private:
    const char *m_name;
    TCreateRoutine m_create;
    int m_events;
    int m_dataInputs;
};
