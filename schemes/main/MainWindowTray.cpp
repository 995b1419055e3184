// SPDX-License-Identifier: GPL-3.0-or-later
// The tray icon and its menu, hiding to the tray and back, and the title-bar buttons.
#include "controls/XPMenus.h"
#include "controls/hiButtonRush.h"
#include "controls/hiMainForm.h"
#include "controls/hiTrayIcon.h"
#include "elements/hiDoData.h"
#include "elements/hiIf_else.h"
#include "elements/hiIndexToChanel.h"
#include "schemes/common/Artwork.h"
#include "schemes/connection/ConnectionPanel.h"
#include "schemes/dynamic/DynamicTextsPage.h"
#include "schemes/main/MainWindow.h"
#include "schemes/main/MenuItemGate.h"
#include "schemes/main/TrayHintComposer.h"
#include "schemes/main/TrayIconAnimator.h"
#include "schemes/main/TrayMenu.h"
#include "schemes/main/TrayMenuChecks.h"
#include "schemes/main/TrayMenuEnabler.h"
#include "schemes/rds/RdsSettingsPage.h"
#include "schemes/settings/InformationPage.h"
#include "schemes/settings/OtherSettingsPage.h"
#include "schemes/windows/InfoWindow.h"
#include "schemes/windows/ThermometerWindow.h"
#include "shared/Profile.h"

#include <QWidget>

namespace {
constexpr int TitleButtonTop = 3, TitleButtonWidth = 32, TitleButtonHeight = 27;
} // namespace

MainWindow::TrayActions MainWindow::buildTray(const Parts &parts)
{
    const Helpers &helpers = parts.helpers;
    const Windows &windows = parts.windows;
    m_tray = make<THITrayIcon>(ProfileTitled(TrayTip));
    // The window's icon, drawn once for both.
    m_tray->setIcon(window()->windowIcon());
    auto *menu = make<THIXPMenus>(window(), TrayMenu::Items);
    menu->setName("Tray menu");
    m_tray->setMenu(menu->menu());
    helpers.hintComposer.on(TrayHintComposer::Tip) = Point<&THITrayIcon::doTip>(m_tray);
    helpers.iconAnimator.on(TrayIconAnimator::Icon) = Point<&THITrayIcon::doIcon>(m_tray);
    helpers.menuChecks.on(TrayMenuChecks::ItemChecked) = Point<&THIXPMenus::doCheck>(menu);
    auto *gate = make<MenuItemGate>();
    gate->Available = availableMenuItems();
    gate->onPair = Point<&THIXPMenus::doEnable>(menu);
    helpers.menuEnabler.on(TrayMenuEnabler::ItemEnabled) = Point<&MenuItemGate::doPair>(gate);

    // Where the desktop has no tray, hiding minimises instead, so that the window stays reachable.
    // Hidden to the tray, the information window shows if "Show info window when minimized to tray" is set.
    const TEventPoint infoWanted =
        ifReadsOne(parts.pages.otherSettings.data(OtherSettingsPage::ShowInfoWindow),
                   windows.info.input(InfoWindow::ShowWindow));
    const TEventPoint toTray =
        fanOut({Point<&THIMainForm::doHide>(m_form), Point<&THITrayIcon::doAdd>(m_tray),
                helpers.iconAnimator.input(TrayIconAnimator::HiddenToTray), infoWanted});
    const TEventPoint hide = ifReadsOne(Point<&THITrayIcon::getAvailable>(m_tray), toTray,
                                        Point<&THIMainForm::doMinimize>(m_form));
    m_form->onMinimize = hide;
    const TEventPoint restore =
        fanOut({Point<&THITrayIcon::doRemove>(m_tray), Point<&THIMainForm::doRestore>(m_form),
                windows.info.input(InfoWindow::CloseWindow),
                windows.thermometer.input(ThermometerWindow::CloseWindow)});
    m_tray->onDblClick = restore;
    // StatusNotifierItem trays send no double click: a left click while the information window is already
    // on the screen brings the main window back too.
    const TEventPoint showInfo = windows.info.input(InfoWindow::ShowWindow);
    m_tray->onLeftClick = ifReadsOne(windows.info.data(InfoWindow::Shown), restore, showInfo);
    m_tray->onMiddleClick = windows.thermometer.input(ThermometerWindow::ShowWindow);
    // Without a tray, the information page's buttons take the place of the tray's clicks.
    const auto information = parts.pages.information;
    information.reads(InformationPage::TrayAvailable) = Point<&THITrayIcon::getAvailable>(m_tray);
    information.on(InformationPage::ShowInfoWindow) = showInfo;
    information.on(InformationPage::ShowThermometer) = m_tray->onMiddleClick;
    // A text sent plays the tray pictures only while the icon is in the tray: outside it nobody sees them,
    // and the icon shows the link's picture whenever it is put there.
    const TEventPoint textSent = ifReadsOne(Point<&THITrayIcon::getAdded>(m_tray),
                                            helpers.iconAnimator.input(TrayIconAnimator::TextSent));
    return {hide, restore, textSent, menu};
}

// Every page's command goes to the connection panel; each one written to the encoder plays the tray
// animation (one kept while the link is down does not).
TEventPoint MainWindow::buildSendHub(const Parts &parts, const TrayActions &tray)
{
    const auto panel = parts.pages.selectDevice;
    panel.on(ConnectionPanel::TextSent) = tray.textSent;
    return panel.input(ConnectionPanel::SendToEncoder);
}

void MainWindow::buildMenuActions(const Parts &parts, const TrayActions &tray, const TEventPoint &close)
{
    const Pages &pages = parts.pages;
    auto *route = make<THIIndexToChanel>(TrayMenu::ItemCount);
    route->onEvent[TrayMenu::Show] = tray.restore;
    route->onEvent[TrayMenu::DynamicPs] = pages.dynamicTexts.input(DynamicTextsPage::ToggleDynamicPs);
    route->onEvent[TrayMenu::DynamicRt] = pages.dynamicTexts.input(DynamicTextsPage::ToggleDynamicRt);
    route->onEvent[TrayMenu::Tp] = pages.rdsSettings.input(RdsSettingsPage::ToggleTp);
    route->onEvent[TrayMenu::Ta] = pages.rdsSettings.input(RdsSettingsPage::ToggleTa);
    route->onEvent[TrayMenu::RdsSettings] = fanOut({pages.select[RdsSettings], tray.restore});
    route->onEvent[TrayMenu::DpsAndDrt] = fanOut({pages.select[DynamicTexts], tray.restore});
    route->onEvent[TrayMenu::OtherSettings] = fanOut({pages.select[OtherSettings], tray.restore});
    route->onEvent[TrayMenu::Information] = fanOut({pages.select[Information], tray.restore});
    route->onEvent[TrayMenu::Exit] = close;
    tray.menu->onClick = Point<&THIIndexToChanel::doRoute>(route);
}

void MainWindow::buildTitleButtons(const Parts &parts, const TrayActions &tray, const TEventPoint &close)
{
    // The information page opens the help document.
    const struct
    {
        const char *caption;
        const char *hint;
        int left;
        TitleGlyph glyph;
        TEventPoint onClick;
    } buttons[] = {
        {"      Help       ", "Help", 463, TitleGlyph::Help,
         withValue(StringData(HelpDocument), parts.pages.information.input(InformationPage::OpenDocument))},
        {"Hide to tray", "Hide to tray", 497, TitleGlyph::HideToTray, tray.hide},
        {"Close", "Close", 530, TitleGlyph::Close, close}};
    for (const auto &button : buttons) {
        auto *made = make<ThiButtonRush>(window(), button.left, TitleButtonTop, TitleButtonWidth,
                                         TitleButtonHeight, button.caption);
        made->setPicture(TitleGlyphPicture(button.glyph));
        made->setHint(button.hint);
        made->onClick = button.onClick;
    }
}

QByteArray MainWindow::trayTip() const
{
    return m_tray->tip();
}
