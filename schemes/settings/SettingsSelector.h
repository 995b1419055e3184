// SPDX-License-Identifier: GPL-3.0-or-later
// The list on the left of the other settings page: a click on one of its six captions chooses that
// panel and moves the marker beside the caption.
#pragma once

#include "schemes/common/SchemeContainer.h"

#include <cstdint>

class QObject;
class THIEditMulti;
class TMultiParent;

class SettingsSelector : public TSchemeContainer
{
    Q_GADGET
  public:
    enum Input : uint16_t { InputCount = 0 };
    Q_ENUM(Input)
    // The chosen panel: 0 autostart, 1 day names, 2 info options, 3 thermometer, 4 remote control,
    // 5 automation.
    enum Event : uint16_t { PanelChosen = 0, EventCount = 1 };
    Q_ENUM(Event)

    static constexpr int ItemCount = 6;

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    SettingsSelector(TMultiParent *element, QObject *parentControl);
};
