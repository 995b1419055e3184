// SPDX-License-Identifier: GPL-3.0-or-later
// The encoder's temperature reports: every "<S ... >" block of a received text, then every "<H ... >"
// block, trimmed, through the SensorRouter to two display paths. A path shows "NO SENSOR" for "ERR" and
// for any report that is no plausible temperature (see SensorReading.h), and "v'C ; f'F" for a value v.
// The temperature text is path 1's last reading in the chosen unit, for as long as THeldTemperature keeps
// it while the sensor fails (five minutes).
#pragma once

#include "schemes/common/SchemeContainer.h"

#include <cstdint>

class QObject;
class THIEditMulti;
class THeldTemperature;
class THIGetIndexData;
class TMultiParent;

class SensorReports : public TSchemeContainer
{
    Q_GADGET
  public:
    // A received text; the swap (0 or 1, nothing passes before the first); the unit of the temperature
    // text (0 Celsius, 1 Fahrenheit).
    enum Input : uint16_t { Received = 0, Swap = 1, SelectUnit = 2, InputCount = 3 };
    Q_ENUM(Input)
    // The display texts of path 1 and path 2.
    enum Event : uint16_t { FirstText = 0, SecondText = 1, EventCount = 2 };
    Q_ENUM(Event)
    // Path 1's last text in the chosen unit.
    enum DataOutput : uint16_t { TemperatureText = 0, DataOutputCount = 1 };
    Q_ENUM(DataOutput)

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    explicit SensorReports(TMultiParent *element);

    TEventPoint buildPath(uint16_t path, THIGetIndexData *unitTexts, THeldTemperature *held);
};
