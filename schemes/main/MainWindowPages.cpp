// SPDX-License-Identifier: GPL-3.0-or-later
// The pages and their buttons.
#include "controls/FindControl.h"
#include "controls/hiButtonRush.h"
#include "schemes/connection/ConnectionPanel.h"
#include "schemes/dynamic/DynamicTextsPage.h"
#include "schemes/main/MainWindow.h"
#include "schemes/main/TrayMenu.h"
#include "schemes/rds/RdsSettingsPage.h"
#include "schemes/settings/InformationPage.h"
#include "schemes/settings/OtherSettingsPage.h"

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
    // The link state enables and disables the button; otherwise the port check enables it.
    bool enabledByLinkState;
    // The tray menu items that act on the page.
    std::vector<int32_t> menuItems;
};

const PageDescription &description(int page)
{
    static const PageDescription pages[MainWindow::PageCount] = {
        {"Select\r\ndevice", 51, false, {}},
        {"RDS\r\nSettings", 106, true, {TrayMenu::Tp, TrayMenu::Ta, TrayMenu::RdsSettings}},
        {"Dynamic\r\nPS and RT", 161, true, {TrayMenu::DynamicPs, TrayMenu::DynamicRt, TrayMenu::DpsAndDrt}},
        {"Other\r\nsettings", 216, false, {TrayMenu::OtherSettings}},
        {"Information", 271, false, {TrayMenu::Information}},
    };
    return pages[page];
}
} // namespace

MainWindow::Pages MainWindow::buildPages()
{
    // Each page places itself in the page area of the window.
    Pages pages;
    pages.selectDevice = subScheme<ConnectionPanel>(window());
    pages.rdsSettings = subScheme<RdsSettingsPage>(window());
    pages.dynamicTexts = subScheme<DynamicTextsPage>(window());
    pages.otherSettings = subScheme<OtherSettingsPage>(window());
    pages.information = subScheme<InformationPage>(window());
    const auto elements = pages.elements();
    for (int i = 0; i < PageCount; ++i) {
        const PageDescription &info = description(i);
        // The connection page is the one in front at start. The others are built when first used: the
        // start-up's second half loads them once the window has shown (the information page, which loads
        // nothing, when it is first opened).
        if (i != SelectDevice) {
            elements[i]->mode = 1;
            elements[i]->onCreated = [this] { placeLatePage(); };
        }
        ThiButtonRush *button =
            make<ThiButtonRush>(window(), ButtonLeft, info.top, ButtonWidth, ButtonHeight, info.caption);
        button->setSelectedColors(SelectedColors);
        button->setNormalColors(NormalColors);
        button->setColors(NormalColors);
        button->setEnabled(false);
        pages.button[i] = button;
    }
    const auto show = pages.showInputs();
    for (int i = 0; i < PageCount; ++i) {
        std::vector<TEventPoint> paint;
        for (int j = 0; j < PageCount; ++j)
            paint.push_back(i == j ? Point<&ThiButtonRush::doSelect>(pages.button[j])
                                   : Point<&ThiButtonRush::doNormal>(pages.button[j]));
        paint.push_back(show[i]);
        pages.select[i] = fanOut(paint);
        pages.button[i]->onClick = pages.select[i];
    }
    return pages;
}

std::array<THIMultiElement *, MainWindow::PageCount> MainWindow::Pages::elements() const
{
    return {selectDevice.element(), rdsSettings.element(), dynamicTexts.element(), otherSettings.element(),
            information.element()};
}

std::array<TEventPoint, MainWindow::PageCount> MainWindow::Pages::showInputs() const
{
    return {selectDevice.input(ConnectionPanel::ShowPanel), rdsSettings.input(RdsSettingsPage::ShowPage),
            dynamicTexts.input(DynamicTextsPage::ShowPage), otherSettings.input(OtherSettingsPage::ShowPage),
            information.input(InformationPage::ShowPage)};
}

namespace {
// Marks the window's controls that are in place; a page built later adds unmarked ones.
constexpr const char *Placed = "quivenPlaced";
} // namespace

void MainWindow::markPlacedControls()
{
    for (QObject *child : window()->children())
        child->setProperty(Placed, true);
}

void MainWindow::placeLatePage()
{
    // A page built after the others lies on top of them; its controls go beneath the connection page,
    // where the page order puts them (the page in front raises itself). They show themselves (TWin).
    QWidget *front = FindControl(window(), "ConnectionPanel");
    for (QObject *child : window()->children()) {
        if (child->property(Placed).toBool()) continue;
        child->setProperty(Placed, true);
        auto *control = qobject_cast<QWidget *>(child);
        if (control && front && !control->isWindow()) control->stackUnder(front);
    }
}

std::vector<int32_t> MainWindow::availableMenuItems()
{
    std::vector<int32_t> items;
    for (int i = 0; i < PageCount; ++i)
        items.insert(items.end(), description(i).menuItems.begin(), description(i).menuItems.end());
    return items;
}

std::vector<TEventPoint> MainWindow::pageButtonEnablers(const Pages &pages, bool byLinkState)
{
    std::vector<TEventPoint> enablers;
    for (int i = 0; i < PageCount; ++i)
        if (description(i).enabledByLinkState == byLinkState)
            enablers.push_back(Point<&ThiButtonRush::doEnabled>(pages.button[i]));
    return enablers;
}
