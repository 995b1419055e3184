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
#include "schemes/dynamic/DynamicTextsPage.h"
#include "schemes/windows/InfoWindow.h"
#include "schemes/settings/InformationPage.h"
#include "schemes/main/MainWindow.h"
#include "schemes/main/MenuItemGate.h"
#include "schemes/settings/OtherSettingsPage.h"
#include "schemes/rds/RdsSettingsPage.h"
#include "schemes/windows/ThermometerWindow.h"
#include "schemes/main/TrayHintComposer.h"
#include "schemes/main/TrayIconAnimator.h"
#include "schemes/main/TrayMenu.h"
#include "schemes/main/TrayMenuChecks.h"
#include "schemes/main/TrayMenuEnabler.h"

#include <QWidget>

namespace {
constexpr int TitleButtonTop = 3, TitleButtonWidth = 32, TitleButtonHeight = 27;
} // namespace

void MainWindow::buildTray()
{
    m_tray = make<THITrayIcon>(TrayTip);
    m_tray->setIcon(ProgramIcon());
    m_menu = make<THIXPMenus>(window(), TrayMenu::Items);
    m_menu->setName("Tray menu");
    m_tray->setMenu(m_menu->menu());
    m_hintComposer->onEvent[TrayHintComposer::Tip] = Point<&THITrayIcon::doTip>(m_tray);
    m_iconAnimator->onEvent[TrayIconAnimator::Icon] = Point<&THITrayIcon::doIcon>(m_tray);
    m_menuChecks->onEvent[TrayMenuChecks::ItemChecked] = Point<&THIXPMenus::doCheck>(m_menu);
    auto *gate = make<MenuItemGate>();
    gate->Available = availableMenuItems();
    gate->onPair = Point<&THIXPMenus::doEnable>(m_menu);
    m_menuEnabler->onEvent[TrayMenuEnabler::ItemEnabled] = Point<&MenuItemGate::doPair>(gate);

    // Where the desktop has no tray, hiding minimises instead, so that the window stays reachable.
    // Hidden to the tray, the information window shows if "Show info window when minimized to tray" is set.
    const TEventPoint infoWanted =
        ifReadsOne(SchemeData(page(OtherSettings), OtherSettingsPage::ShowInfoWindow),
                   SchemeInput(m_info, InfoWindow::ShowWindow));
    const TEventPoint toTray =
        fanOut({Point<&THIMainForm::doHide>(m_form), Point<&THITrayIcon::doAdd>(m_tray),
                SchemeInput(m_iconAnimator, TrayIconAnimator::HiddenToTray), infoWanted});
    m_hide = ifReadsOne(Point<&THITrayIcon::getAvailable>(m_tray), toTray,
                        Point<&THIMainForm::doMinimize>(m_form));
    m_form->onMinimize = m_hide;
    m_restore = fanOut({Point<&THITrayIcon::doRemove>(m_tray), Point<&THIMainForm::doRestore>(m_form),
                        SchemeInput(m_info, InfoWindow::CloseWindow),
                        SchemeInput(m_thermometer, ThermometerWindow::CloseWindow)});
    m_tray->onDblClick = m_restore;
    // StatusNotifierItem trays send no double click: a left click while the information window is already
    // on the screen brings the main window back too.
    const TEventPoint showInfo = SchemeInput(m_info, InfoWindow::ShowWindow);
    m_tray->onLeftClick = ifReadsOne(SchemeData(m_info, InfoWindow::Shown), m_restore, showInfo);
    m_tray->onMiddleClick = SchemeInput(m_thermometer, ThermometerWindow::ShowWindow);
    // Without a tray, the information page's buttons take the place of the tray's clicks.
    THIMultiElement *information = page(Information);
    information->dtData[InformationPage::TrayAvailable] = Point<&THITrayIcon::getAvailable>(m_tray);
    information->onEvent[InformationPage::ShowInfoWindow] = showInfo;
    information->onEvent[InformationPage::ShowThermometer] = m_tray->onMiddleClick;
}

// A text sent plays the tray pictures only while the icon is in the tray: outside it nobody sees them, and
// the icon shows the link's picture whenever it is put there.
TEventPoint MainWindow::sendAnimation()
{
    return ifReadsOne(Point<&THITrayIcon::getAdded>(m_tray),
                      SchemeInput(m_iconAnimator, TrayIconAnimator::TextSent));
}

void MainWindow::buildMenuActions()
{
    auto *route = make<THIIndexToChanel>(TrayMenu::ItemCount);
    route->onEvent[TrayMenu::Show] = m_restore;
    route->onEvent[TrayMenu::DynamicPs] = SchemeInput(page(DynamicTexts), DynamicTextsPage::ToggleDynamicPs);
    route->onEvent[TrayMenu::DynamicRt] = SchemeInput(page(DynamicTexts), DynamicTextsPage::ToggleDynamicRt);
    route->onEvent[TrayMenu::Tp] = SchemeInput(page(RdsSettings), RdsSettingsPage::ToggleTp);
    route->onEvent[TrayMenu::Ta] = SchemeInput(page(RdsSettings), RdsSettingsPage::ToggleTa);
    route->onEvent[TrayMenu::RdsSettings] = fanOut({m_pages[RdsSettings].select, m_restore});
    route->onEvent[TrayMenu::DpsAndDrt] = fanOut({m_pages[DynamicTexts].select, m_restore});
    route->onEvent[TrayMenu::OtherSettings] = fanOut({m_pages[OtherSettings].select, m_restore});
    route->onEvent[TrayMenu::Information] = fanOut({m_pages[Information].select, m_restore});
    route->onEvent[TrayMenu::Exit] = m_close;
    m_menu->onClick = Point<&THIIndexToChanel::doRoute>(route);
}

void MainWindow::buildTitleButtons()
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
         withValue(StringData(HelpDocument), SchemeInput(page(Information), InformationPage::OpenDocument))},
        {"Hide to tray", "Hide to tray", 497, TitleGlyph::HideToTray, m_hide},
        {"Close", "Close", 530, TitleGlyph::Close, m_close}};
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
