// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/settings/ThermometerPanel.h"

#include "controls/hiCheckBox.h"
#include "controls/hiLabel.h"
#include "controls/hiRadioButton.h"
#include "elements/hiDoData.h"
#include "elements/hiINI.h"
#include "elements/hiIf_else.h"
#include "runtime/hiEditMulti.h"

namespace {
constexpr int Left = 16, Width = 290, Height = 20;
}

ThermometerPanel::ThermometerPanel(TMultiParent *element, QObject *parentControl)
{
    makeInterface(element, InputCount, 0);
    QWidget *panel = buildPanel(parentControl, "ThermometerPanel");
    buildOptions(panel);
    buildUnits(panel);
    buildSensors(panel);
    buildSettings();
    wireCommonInputs(iface());
    createSubSchemes();
}

THIEditMulti *ThermometerPanel::create(TMultiParent *element, QObject *parentControl)
{
    return (new ThermometerPanel(element, parentControl))->interfaceElement();
}

void ThermometerPanel::buildOptions(QWidget *panel)
{
    m_read = make<THICheckBox>(panel, Left, 16, Width, Height, "Read thermometer");
    m_invert = make<THICheckBox>(panel, Left + 24, 42, Width - 24, Height, "Invert sensors");
    m_invert->onCheck = event(SensorSwap);
    reportClicks({m_read, m_invert}, event(Changed));
}

void ThermometerPanel::buildUnits(QWidget *panel)
{
    m_celsius = make<THIRadioButton>(panel, Left + 24, 68, 120, Height, "Use 'C");
    m_fahrenheit = make<THIRadioButton>(panel, Left + 150, 68, 120, Height, "Use 'F");
    // The unit is given to the outside on each click and load; a click also stores it at once.
    const std::pair<THIRadioButton *, const char *> units[] = {{m_celsius, "C"}, {m_fahrenheit, "F"}};
    for (int32_t unit = 0; unit < 2; ++unit) {
        m_unit[unit] = withValue(unit, event(TemperatureUnit));
        const TEventPoint store =
            withValue(StringData(units[unit].second),
                      Point<&THIini::doWriteKey>(iniKey(Section, "Select temperature", THIini::TextValues)));
        units[unit].first->onClick = fanOut({store, m_unit[unit], event(Changed)});
    }
    // Invert sensors and the units follow "Read thermometer"; they wait for it at start.
    std::vector<TEventPoint> follow;
    for (TWin *control : std::initializer_list<TWin *>{m_invert, m_celsius, m_fahrenheit}) {
        control->setEnabled(false);
        follow.push_back(Point<&TWin::doEnabled>(control));
    }
    follow.push_back(event(SensorPolling));
    m_read->onCheck = fanOut({event(ReadThermometer), fanOut(follow)});
}

void ThermometerPanel::buildSensors(QWidget *panel)
{
    TFontRec big;
    big.size = 16;
    big.style = 1;
    const struct
    {
        const char *caption;
        const char *name;
        uint16_t input;
        uint16_t event;
    } sensors[] = {{"Street sensor:", "StreetSensor", StreetSensor, StreetSensorText},
                   {"Home sensor:", "HomeSensor", HomeSensor, HomeSensorText}};
    int top = 110;
    for (const auto &sensor : sensors) {
        make<THILabel>(panel, Left, top, Width, Height, sensor.caption);
        auto *field = make<THILabel>(panel, Left, top + Height, Width, 40);
        field->setName(sensor.name);
        field->setFont(big);
        iface()->inputs[sensor.input] = fanOut({Point<&TWin::doText>(field), event(sensor.event)});
        top += 90;
    }
}

void ThermometerPanel::buildSettings()
{
    loadCheck(m_read, "Read thermometer", event(ReadThermometer));
    loadCheck(m_invert, "Invert sensors", event(SensorSwap));
    // "F" picks 'F; anything else, a missing key too, picks 'C.
    auto *fahrenheit = make<THIIf_else>();
    fahrenheit->Operand2 = StringData("F");
    fahrenheit->onFalse = fanOut({tick(m_celsius), m_unit[0]});
    fahrenheit->onTrue = fanOut({tick(m_fahrenheit), m_unit[1]});
    loadValue(Section, "Select temperature", THIini::TextValues, Point<&THIIf_else::doCompare>(fahrenheit));
    saveCheck(m_read, "Read thermometer");
    saveCheck(m_invert, "Invert sensors");
}
