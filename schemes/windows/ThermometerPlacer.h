// SPDX-License-Identifier: GPL-3.0-or-later
// Docks the thermometer window to the information window: the thermometer's top becomes the
// information window's top, and its left the information window's left + width + 3, so that it sits
// 3 pixels to the right, top-aligned. Size, stacking order and the active window stay as they are.
#pragma once

#include "schemes/common/SchemeContainer.h"

#include <cstdint>

class QObject;
class THIEditMulti;
class TMultiParent;

class ThermometerPlacer : public TSchemeContainer
{
    Q_GADGET
  public:
    enum Input : uint16_t { PlaceNow = 0, InputCount = 1 };
    Q_ENUM(Input)
    enum Event : uint16_t { EventCount = 0 };
    Q_ENUM(Event)
    // InfoWindow's data outputs WindowHandle and WindowWidth, ThermometerWindow's WindowHandle.
    enum DataInput : uint16_t { InfoHandle = 0, InfoWidth = 1, ThermometerHandle = 2, DataInputCount = 3 };
    Q_ENUM(DataInput)

    static constexpr const char *LeftExpression = "%1+%2 + 3";

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    explicit ThermometerPlacer(TMultiParent *element);
};
