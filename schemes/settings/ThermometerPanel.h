// SPDX-License-Identifier: GPL-3.0-or-later
// The encoder's thermometer: whether its reports are read, whether its two sensors are swapped, the unit,
// and the last text of each sensor. "Invert sensors" and the units can be changed only while "Read
// thermometer" is ticked.
#pragma once

#include "schemes/settings/SettingsPanel.h"

class QObject;
class THICheckBox;
class THIRadioButton;
class THIEditMulti;
class TMultiParent;

class ThermometerPanel : public TSettingsPanel
{
    Q_GADGET
  public:
    // StreetSensor, HomeSensor: a sensor text to show.
    enum Input : uint16_t { StreetSensor = CommonInputCount, HomeSensor, InputCount };
    Q_ENUM(Input)
    // SensorSwap: "Invert sensors" after a click, and its stored value on load; ReadThermometer: "Read
    // thermometer" after a click, and its stored value on load; TemperatureUnit: 0 'C, 1 'F, on a click
    // and on load; SensorPolling: "Read thermometer" again, after the other controls follow it;
    // StreetSensorText, HomeSensorText: each sensor text as shown; Changed: a click on any option.
    enum Event : uint16_t {
        SensorSwap = 0,
        ReadThermometer = 1,
        TemperatureUnit = 2,
        SensorPolling = 3,
        StreetSensorText = 4,
        HomeSensorText = 5,
        Changed = 6,
        EventCount = 7
    };
    Q_ENUM(Event)

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    ThermometerPanel(TMultiParent *element, QObject *parentControl);

    void buildOptions(QWidget *panel);
    void buildUnits(QWidget *panel);
    void buildSensors(QWidget *panel);
    void buildSettings();

    THICheckBox *m_read = nullptr;
    THICheckBox *m_invert = nullptr;
    THIRadioButton *m_celsius = nullptr;
    THIRadioButton *m_fahrenheit = nullptr;
    // Fire TemperatureUnit with 0 ('C) and 1 ('F).
    TEventPoint m_unit[2];
};
