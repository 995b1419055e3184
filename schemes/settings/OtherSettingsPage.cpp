// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/settings/OtherSettingsPage.h"

#include "controls/hiPanelRush.h"
#include "elements/hiIndexToChanel.h"
#include "runtime/hiEditMulti.h"
#include "schemes/settings/AutomationPanel.h"
#include "schemes/settings/AutostartPanel.h"
#include "schemes/settings/DayNamesPanel.h"
#include "schemes/settings/InfoOptionsPanel.h"
#include "schemes/settings/RemotePanel.h"
#include "schemes/settings/SettingsSelector.h"
#include "schemes/settings/ThermometerPanel.h"

#include <QWidget>

OtherSettingsPage::OtherSettingsPage(TMultiParent *element, QObject *parentControl)
{
    makeInterface(element, InputCount, DataOutputCount);
    auto *page = make<THIPanelRush>(qobject_cast<QWidget *>(parentControl), Left, Top, Width, Height);
    page->setName("OtherSettingsPage");
    m_showPage = Point<&TWin::doBringToFront>(page);
    buildPanels(page->widget());
    wireInterface();
    createSubSchemes();
    // The autostart panel is in front until another is chosen.
    if (QWidget *first = page->widget()->findChild<QWidget *>("AutostartPanel")) first->raise();
}

THIEditMulti *OtherSettingsPage::create(TMultiParent *element, QObject *parentControl)
{
    return (new OtherSettingsPage(element, parentControl))->interfaceElement();
}

void OtherSettingsPage::buildPanels(QWidget *page)
{
    m_autostart = subScheme<AutostartPanel>(page);
    m_days = subScheme<DayNamesPanel>(page);
    m_info = subScheme<InfoOptionsPanel>(page);
    m_thermometer = subScheme<ThermometerPanel>(page);
    m_remote = subScheme<RemotePanel>(page);
    m_automation = subScheme<AutomationPanel>(page);

    const SubScheme<SettingsSelector> selector = subScheme<SettingsSelector>(page);
    auto *panels = make<THIIndexToChanel>(SettingsSelector::ItemCount);
    const auto order = this->panels();
    static_assert(order.size() == SettingsSelector::ItemCount);
    for (int i = 0; i < SettingsSelector::ItemCount; ++i)
        panels->onEvent[i] = order[i].input(TSettingsPanel::Show);
    selector.on(SettingsSelector::PanelChosen) = Point<&THIIndexToChanel::doRoute>(panels);
}

std::array<SubScheme<TSettingsPanel>, 6> OtherSettingsPage::panels() const
{
    return {m_autostart, m_days, m_info, m_thermometer, m_remote, m_automation};
}

void OtherSettingsPage::wireInterface()
{
    std::vector<TEventPoint> loads, saves;
    for (SubScheme<TSettingsPanel> panel : panels()) {
        loads.push_back(panel.input(TSettingsPanel::Load));
        saves.push_back(panel.input(TSettingsPanel::Save));
    }
    iface()->inputs[ShowPage] = m_showPage;
    iface()->inputs[Load] = fanOut(loads);
    iface()->inputs[Save] = fanOut(saves);
    iface()->inputs[RunStartActions] = m_autostart.input(AutostartPanel::RunStartActions);
    iface()->inputs[ToggleShowInfoWindow] = m_info.input(InfoOptionsPanel::ToggleShowInfoWindow);
    iface()->inputs[StreetSensor] = m_thermometer.input(ThermometerPanel::StreetSensor);
    iface()->inputs[HomeSensor] = m_thermometer.input(ThermometerPanel::HomeSensor);
    iface()->inputs[AutomationListening] = m_automation.input(AutomationPanel::Listening);
    iface()->inputs[AutomationLastCommand] = m_automation.input(AutomationPanel::LastCommand);

    m_autostart.on(AutostartPanel::Changed) = event(SettingsChanged);
    m_days.on(DayNamesPanel::Changed) = event(SettingsChanged);
    m_info.on(InfoOptionsPanel::Changed) = event(SettingsChanged);
    m_thermometer.on(ThermometerPanel::Changed) = event(SettingsChanged);
    m_remote.on(RemotePanel::Changed) = event(SettingsChanged);
    m_automation.on(AutomationPanel::Changed) = event(SettingsChanged);
    m_automation.on(AutomationPanel::Settings) = event(AutomationSettings);
    m_autostart.on(AutostartPanel::StartAction) = event(StartAction);
    m_autostart.on(AutostartPanel::Autostart) = event(Autostart);
    m_info.on(InfoOptionsPanel::ShowInfoWindowState) = event(ShowInfoWindowState);
    routeOut(m_thermometer, {{ThermometerPanel::SensorSwap, SensorSwap},
                             {ThermometerPanel::ReadThermometer, ReadThermometer},
                             {ThermometerPanel::TemperatureUnit, TemperatureUnit},
                             {ThermometerPanel::SensorPolling, SensorPolling},
                             {ThermometerPanel::StreetSensorText, StreetSensorText},
                             {ThermometerPanel::HomeSensorText, HomeSensorText}});

    answerFrom(m_days, {{MondayName, DayNamesPanel::MondayName},
                        {TuesdayName, DayNamesPanel::TuesdayName},
                        {WednesdayName, DayNamesPanel::WednesdayName},
                        {ThursdayName, DayNamesPanel::ThursdayName},
                        {FridayName, DayNamesPanel::FridayName},
                        {SaturdayName, DayNamesPanel::SaturdayName},
                        {SundayName, DayNamesPanel::SundayName}});
    answerFrom(m_info, {{ShowInfoWindow, InfoOptionsPanel::ShowInfoWindow},
                        {ShowInfoOnTaskbar, InfoOptionsPanel::ShowInfoOnTaskbar},
                        {TaskbarShowsRt, InfoOptionsPanel::TaskbarShowsRt},
                        {TaskbarShowsPs, InfoOptionsPanel::TaskbarShowsPs},
                        {TaskbarShowsRtTitle, InfoOptionsPanel::TaskbarShowsRt},
                        {NoLogo, InfoOptionsPanel::NoLogo}});
}
