// SPDX-License-Identifier: GPL-3.0-or-later
// The pages and their buttons.
#include "controls/hiButtonRush.h"
#include "schemes/connection/ConnectionPanel.h"
#include "schemes/dynamic/DynamicTextsPage.h"
#include "schemes/settings/InformationPage.h"
#include "schemes/main/MainWindow.h"
#include "schemes/settings/OtherSettingsPage.h"
#include "schemes/rds/RdsSettingsPage.h"
#include "schemes/main/TrayMenu.h"

#include <QWidget>

namespace {
constexpr int ButtonLeft = 13, ButtonWidth = 75, ButtonHeight = 55;
constexpr const char *SelectedColors =
    "-1;-1;16761378;16711680;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;";
constexpr const char *NormalColors = "-1;-1;12632256;0;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;-1;";

// A page of the main window.
struct PageDescription
{
    const char *caption;
    int top;
    TCreateRoutine create;
    // The page's events, and the data it reads from the main window.
    int events;
    int dataInputs;
    // The link state enables and disables the button; otherwise the port check enables it.
    bool enabledByLinkState;
    // The tray menu items that act on the page.
    std::vector<int32_t> menuItems;
};

// Every page brings itself to the front on the same input.
constexpr uint16_t ShowPageInput = 0;
static_assert(ConnectionPanel::ShowPanel == ShowPageInput && DynamicTextsPage::ShowPage == ShowPageInput &&
              OtherSettingsPage::ShowPage == ShowPageInput && InformationPage::ShowPage == ShowPageInput);

const PageDescription &description(int page)
{
    static const PageDescription pages[MainWindow::PageCount] = {
        {"Select\r\ndevice", 51, &ConnectionPanel::create, ConnectionPanel::EventCount, 0, false, {}},
        {"RDS\r\nSettings",
         106,
         &RdsSettingsPage::create,
         RdsSettingsPage::EventCount,
         RdsSettingsPage::DataInputCount,
         true,
         {TrayMenu::Tp, TrayMenu::Ta, TrayMenu::RdsSettings}},
        {"Dynamic\r\nPS and RT",
         161,
         &DynamicTextsPage::create,
         DynamicTextsPage::EventCount,
         DynamicTextsPage::DataInputCount,
         true,
         {TrayMenu::DynamicPs, TrayMenu::DynamicRt, TrayMenu::DpsAndDrt}},
        {"Other\r\nsettings",
         216,
         &OtherSettingsPage::create,
         OtherSettingsPage::EventCount,
         0,
         false,
         {TrayMenu::OtherSettings}},
        {"Information",
         271,
         &InformationPage::create,
         InformationPage::EventCount,
         InformationPage::DataInputCount,
         false,
         {TrayMenu::Information}},
    };
    return pages[page];
}
} // namespace

void MainWindow::buildPages()
{
    for (int i = 0; i < PageCount; ++i) {
        const PageDescription &info = description(i);
        PageEntry &entry = m_pages[i];
        // Each page places itself in the page area of the window.
        entry.scheme = subScheme(info.events, info.dataInputs, window(), info.create);
        entry.button =
            make<ThiButtonRush>(window(), ButtonLeft, info.top, ButtonWidth, ButtonHeight, info.caption);
        entry.button->setSelectedColors(SelectedColors);
        entry.button->setNormalColors(NormalColors);
        entry.button->setColors(NormalColors);
        entry.button->setEnabled(false);
    }
    for (int i = 0; i < PageCount; ++i) {
        std::vector<TEventPoint> paint;
        for (int j = 0; j < PageCount; ++j)
            paint.push_back(i == j ? Point<&ThiButtonRush::doSelect>(m_pages[j].button)
                                   : Point<&ThiButtonRush::doNormal>(m_pages[j].button));
        paint.push_back(SchemeInput(m_pages[i].scheme, ShowPageInput));
        m_pages[i].select = fanOut(paint);
        m_pages[i].button->onClick = m_pages[i].select;
    }
}

std::vector<int32_t> MainWindow::availableMenuItems() const
{
    std::vector<int32_t> items;
    for (int i = 0; i < PageCount; ++i)
        items.insert(items.end(), description(i).menuItems.begin(), description(i).menuItems.end());
    return items;
}

std::vector<TEventPoint> MainWindow::pageButtonEnablers(bool byLinkState) const
{
    std::vector<TEventPoint> enablers;
    for (int i = 0; i < PageCount; ++i)
        if (description(i).enabledByLinkState == byLinkState)
            enablers.push_back(Point<&ThiButtonRush::doEnabled>(m_pages[i].button));
    return enablers;
}
