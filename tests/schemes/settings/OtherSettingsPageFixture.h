// SPDX-License-Identifier: GPL-3.0-or-later
// The other settings page in a window of its own, with a program folder of its own for rds.ini; the
// user's actions on its real controls.
#pragma once

#include "controls/FindControl.h"
#include "schemes/settings/OtherSettingsPage.h"
#include "shared/SettingsFile.h"
#include "support/ProgramFolderFixture.h"
#include "support/SubSchemeHarness.h"
#include "support/UserActions.h"

#include <QLineEdit>
#include <QTest>
#include <memory>

using Page = OtherSettingsPage;

// One page in a window of its own.
struct PageWindow : UserActions
{
    PageWindow() : window(std::make_unique<QWidget>())
    {
        window->resize(565, 464);
        page = std::make_unique<SubSchemeHarness>(Page::EventCount, &Page::create, window.get());
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    ~PageWindow() override { page.reset(); }
    QWidget *controlRoot() const override { return window.get(); }

    void fire(uint16_t input, const TData &value = TData()) { page->fire(input, value); }
    bool checked(const QByteArray &name) const { return control<QAbstractButton>(name)->isChecked(); }
    bool enabled(const QByteArray &name) const { return control(name)->isEnabled(); }
    std::vector<QByteArray> events(uint16_t event) const { return page->events.texts(event); }
    // Every event but SettingsChanged and AutomationSettings, in order.
    std::vector<std::pair<uint16_t, QByteArray>> fired() const
    {
        std::vector<std::pair<uint16_t, QByteArray>> out;
        for (const auto &e : page->events.entries)
            if (e.index != Page::SettingsChanged && e.index != Page::AutomationSettings)
                out.push_back({e.index, ToString(e.value)});
        return out;
    }
    int32_t data(uint16_t output) const { return ToInteger(page->pull(output)); }

    std::unique_ptr<QWidget> window;
    std::unique_ptr<SubSchemeHarness> page;
};

class OtherSettingsPageTest : public ProgramFolderFixture
{
  protected:
    SettingsFile ini() const { return SettingsFile(homeFile(QStringLiteral("rds.ini"))); }
    // A fresh rds.ini holding `keys` of "Other settings".
    void writeSettings(const std::vector<std::pair<QByteArray, QByteArray>> &keys) const
    {
        QFile::remove(homeFile(QStringLiteral("rds.ini")));
        for (const auto &[key, value] : keys)
            ini().write("Other settings", key, value);
    }
    // A page that has loaded `keys`.
    std::unique_ptr<PageWindow> loaded(const std::vector<std::pair<QByteArray, QByteArray>> &keys) const
    {
        writeSettings(keys);
        auto p = std::make_unique<PageWindow>();
        p->fire(Page::Load);
        return p;
    }
};

inline std::vector<QByteArray> texts(std::initializer_list<const char *> list)
{
    return {list.begin(), list.end()};
}
