// SPDX-License-Identifier: GPL-3.0-or-later
// The RDS settings page built as the main window builds it, inside a window of its own: its events
// recorded (a command without its line end as the connection panel writes it: with the test's line end),
// its link flag answered by the test, its controls on real widgets.
#pragma once

#include "schemes/rds/RdsPanelFixture.h"
#include "schemes/rds/RdsSettingsPage.h"

class RdsSettingsPageFixture : public RdsPanelFixture
{
  protected:
    using Page = RdsSettingsPage;

    void SetUp() override
    {
        RdsPanelFixture::SetUp();
        m_page.resize(565, 464);
    }

    // Builds the page with `lineEnd` as the model's line end, loads `settings` (written as rds.ini, none
    // when null) and forgets what that sent.
    void start(const QByteArray &lineEnd = "\r\n", const QByteArray &settings = QByteArray())
    {
        buildPage(lineEnd, settings);
        fire(Page::Load);
        clearEvents();
    }
    void buildPage(const QByteArray &lineEnd = "\r\n", const QByteArray &settings = QByteArray())
    {
        if (!settings.isNull()) writeBytes(homeFile("rds.ini"), settings);
        build(Page::EventCount, &RdsSettingsPage::create, Page::DataInputCount);
        endLines(Page::Line, Page::Command, lineEnd);
        answer(Page::LinkConnected, IntegerData(1));
        clearEvents();
    }
    using RdsPanelFixture::fire;
    void fire(uint16_t input, const TData &value) { m_scheme->fire(input, value); }
    TData pull(uint16_t output) { return m_scheme->pull(output); }

    std::vector<QByteArray> commands() const { return texts(Page::Command); }
    // The order of the events but SettingsChanged, which follows nearly every change (tests of it count
    // its texts).
    std::vector<uint16_t> order() const
    {
        std::vector<uint16_t> events = RdsPanelFixture::order();
        std::erase(events, uint16_t(Page::SettingsChanged));
        return events;
    }
    // The same, by the events' names.
    using RdsPanelFixture::named;
    std::vector<std::string> named() const { return RdsPanelFixture::named(order()); }
    // The panel on top of the others.
    QString frontPanel()
    {
        QWidget *page = control("RdsSettingsPage");
        QWidget *top = page->childAt(RdsPanelCentre);
        while (top && top->parentWidget() != page)
            top = top->parentWidget();
        return top ? top->objectName() : QString();
    }

    static constexpr QPoint RdsPanelCentre{134 + 160, 10 + 100};
};
