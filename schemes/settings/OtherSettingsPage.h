// SPDX-License-Identifier: GPL-3.0-or-later
// The "Other settings" page: the start-up options, the weekday names of "%Day%", the information window's
// options, the thermometer, the browser remote control and the automation ports, one panel each, chosen
// from the list on the page's left. The options are kept in rds.ini; the page passes them on through its
// events and data outputs.
#pragma once

#include "schemes/common/SchemeContainer.h"

#include <array>
#include <cstdint>

class AutomationPanel;
class AutostartPanel;
class DayNamesPanel;
class InfoOptionsPanel;
class QObject;
class QWidget;
class RemotePanel;
class THIEditMulti;
class ThermometerPanel;
class TMultiParent;
class TSettingsPanel;

class OtherSettingsPage : public TSchemeContainer
{
    Q_GADGET
  public:
    enum Input : uint16_t {
        ShowPage = 0,
        // Reads the options of the six panels from rds.ini.
        Load = 1,
        // Starts the automatic start-up actions (fired once the ports are known).
        RunStartActions = 2,
        // Inverts "Show info window when minimized to tray" as a click would.
        ToggleShowInfoWindow = 3,
        // Writes the options of the six panels to rds.ini.
        Save = 4,
        // The sensor texts to show.
        StreetSensor = 5,
        HomeSensor = 6,
        // Where the automation ports listen, and the last command they received: a text each to show.
        AutomationListening = 7,
        AutomationLastCommand = 8,
        InputCount = 9
    };
    Q_ENUM(Input)
    enum Event : uint16_t {
        // 0 connect, 1 dynamic PS on, 2 dynamic RT on, 3 go to the tray (AutostartPanel::Action).
        StartAction = 0,
        // "Show info window when minimized to tray": 1 or 0, after every click or set.
        ShowInfoWindowState = 1,
        // "Start Quiven on system startup": after a click 1 start with the desktop session, 0 not; 2 when
        // the stored setting ticked it at start (AutostartPanel::AutostartValue).
        Autostart = 2,
        // "Invert sensors": 1 or 0.
        SensorSwap = 3,
        // "Read thermometer": 1 the temperature comes from the encoder, 0 not.
        ReadThermometer = 4,
        // 0 'C, 1 'F.
        TemperatureUnit = 5,
        // "Read thermometer" again, once the panel follows it: 1 poll the sensors, 0 not.
        SensorPolling = 6,
        StreetSensorText = 7,
        HomeSensorText = 8,
        // The user changed an option (a click, a typed day name, ToggleShowInfoWindow); Save writes it.
        // Loading fires it too, for the day names it puts in.
        SettingsChanged = 9,
        // The "Automation" panel's keys were read or written (after Load and after Save): the listeners
        // read them again (AutomationConfig::Load).
        AutomationSettings = 10,
        EventCount = 11
    };
    Q_ENUM(Event)
    enum DataOutput : uint16_t {
        MondayName = 0,
        TuesdayName = 1,
        WednesdayName = 2,
        ThursdayName = 3,
        FridayName = 4,
        SaturdayName = 5,
        SundayName = 6,
        ShowInfoWindow = 7,
        ShowInfoOnTaskbar = 8,
        // 1 when "Show Dynamic RT" is chosen (9 and 11), when "Show Dynamic PS" is chosen (10).
        TaskbarShowsRt = 9,
        TaskbarShowsPs = 10,
        TaskbarShowsRtTitle = 11,
        NoLogo = 12,
        DataOutputCount = 13
    };
    Q_ENUM(DataOutput)

    // Position of the page in the main window's page area.
    static constexpr int Left = 83, Top = 46, Width = 470, Height = 315;

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    OtherSettingsPage(TMultiParent *element, QObject *parentControl);

    void buildPanels(QWidget *page);
    void wireInterface();
    // The six panels, in the order of the selector's items.
    std::array<SubScheme<TSettingsPanel>, 6> panels() const;

    TEventPoint m_showPage;
    SubScheme<AutostartPanel> m_autostart;
    SubScheme<DayNamesPanel> m_days;
    SubScheme<InfoOptionsPanel> m_info;
    SubScheme<ThermometerPanel> m_thermometer;
    SubScheme<RemotePanel> m_remote;
    SubScheme<AutomationPanel> m_automation;
};
