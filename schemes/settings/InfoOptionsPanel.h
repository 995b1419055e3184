// SPDX-License-Identifier: GPL-3.0-or-later
// The options of the information window: shown when the main window goes to the tray, the taskbar title
// while hidden (the dynamic PS or the dynamic RT; the choice shows only while the taskbar box is ticked),
// and whether the logo shows at start.
#pragma once

#include "schemes/settings/SettingsPanel.h"

class QObject;
class THIEditMulti;
class TMultiParent;

class InfoOptionsPanel : public TSettingsPanel
{
    Q_GADGET
  public:
    // ToggleShowInfoWindow inverts "Show info window when minimized to tray" as a click would.
    enum Input : uint16_t { ToggleShowInfoWindow = CommonInputCount, InputCount };
    Q_ENUM(Input)
    // ShowInfoWindowState: "Show info window when minimized to tray" after every click or set; Changed:
    // a click on any option, or ToggleShowInfoWindow.
    enum Event : uint16_t { ShowInfoWindowState = 0, Changed = 1, EventCount = 2 };
    Q_ENUM(Event)
    // 0 or 1 each.
    enum DataOutput : uint16_t {
        ShowInfoWindow = 0,
        ShowInfoOnTaskbar = 1,
        TaskbarShowsRt = 2,
        TaskbarShowsPs = 3,
        NoLogo = 4,
        DataOutputCount
    };
    Q_ENUM(DataOutput)

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    InfoOptionsPanel(TMultiParent *element, QObject *parentControl);
};
