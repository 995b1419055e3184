// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/settings/OtherSettingsPage.h"

#include "controls/hiPanelRush.h"
#include "elements/hiIndexToChanel.h"
#include "runtime/hiEditMulti.h"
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
    m_autostart = subScheme(AutostartPanel::EventCount, 0, page, &AutostartPanel::create);
    m_days = subScheme(DayNamesPanel::EventCount, 0, page, &DayNamesPanel::create);
    m_info = subScheme(InfoOptionsPanel::EventCount, 0, page, &InfoOptionsPanel::create);
    m_thermometer = subScheme(ThermometerPanel::EventCount, 0, page, &ThermometerPanel::create);
    m_remote = subScheme(RemotePanel::EventCount, 0, page, &RemotePanel::create);

    auto *selector = subScheme(SettingsSelector::EventCount, 0, page, &SettingsSelector::create);
    auto *panels = make<THIIndexToChanel>(SettingsSelector::ItemCount);
    THIMultiElement *const order[] = {m_autostart, m_days, m_info, m_thermometer, m_remote};
    for (int i = 0; i < SettingsSelector::ItemCount; ++i)
        panels->onEvent[i] = SchemeInput(order[i], TSettingsPanel::Show);
    selector->onEvent[SettingsSelector::PanelChosen] = Point<&THIIndexToChanel::doRoute>(panels);
}

void OtherSettingsPage::wireInterface()
{
    THIMultiElement *const panels[] = {m_autostart, m_days, m_info, m_thermometer, m_remote};
    std::vector<TEventPoint> loads, saves;
    for (THIMultiElement *panel : panels) {
        loads.push_back(SchemeInput(panel, TSettingsPanel::Load));
        saves.push_back(SchemeInput(panel, TSettingsPanel::Save));
    }
    iface()->inputs[ShowPage] = m_showPage;
    iface()->inputs[Load] = fanOut(loads);
    iface()->inputs[Save] = fanOut(saves);
    iface()->inputs[RunStartActions] = SchemeInput(m_autostart, AutostartPanel::RunStartActions);
    iface()->inputs[ToggleShowInfoWindow] = SchemeInput(m_info, InfoOptionsPanel::ToggleShowInfoWindow);
    iface()->inputs[StreetSensor] = SchemeInput(m_thermometer, ThermometerPanel::StreetSensor);
    iface()->inputs[HomeSensor] = SchemeInput(m_thermometer, ThermometerPanel::HomeSensor);

    m_autostart->onEvent[AutostartPanel::Changed] = event(SettingsChanged);
    m_days->onEvent[DayNamesPanel::Changed] = event(SettingsChanged);
    m_info->onEvent[InfoOptionsPanel::Changed] = event(SettingsChanged);
    m_thermometer->onEvent[ThermometerPanel::Changed] = event(SettingsChanged);
    m_remote->onEvent[RemotePanel::Changed] = event(SettingsChanged);
    m_autostart->onEvent[AutostartPanel::StartAction] = event(StartAction);
    m_autostart->onEvent[AutostartPanel::Autostart] = event(Autostart);
    m_info->onEvent[InfoOptionsPanel::ShowInfoWindowState] = event(ShowInfoWindowState);
    routeOut(m_thermometer, {{ThermometerPanel::SensorSwap, SensorSwap},
                             {ThermometerPanel::ReadThermometer, ReadThermometer},
                             {ThermometerPanel::TemperatureUnit, TemperatureUnit},
                             {ThermometerPanel::SensorPolling, SensorPolling},
                             {ThermometerPanel::StreetSensorText, StreetSensorText},
                             {ThermometerPanel::HomeSensorText, HomeSensorText}});

    for (uint16_t day = 0; day < DayNamesPanel::DataOutputCount; ++day)
        iface()->dataPoints[MondayName + day] = SchemeData(m_days, DayNamesPanel::MondayName + day);
    answerFrom(m_info, {{ShowInfoWindow, InfoOptionsPanel::ShowInfoWindow},
                        {ShowInfoOnTaskbar, InfoOptionsPanel::ShowInfoOnTaskbar},
                        {TaskbarShowsRt, InfoOptionsPanel::TaskbarShowsRt},
                        {TaskbarShowsPs, InfoOptionsPanel::TaskbarShowsPs},
                        {TaskbarShowsRtTitle, InfoOptionsPanel::TaskbarShowsRt},
                        {NoLogo, InfoOptionsPanel::NoLogo}});
}
