// SPDX-License-Identifier: GPL-3.0-or-later
// The thermometer window: a small shaped window that shows the encoder's two sensor texts in
// seven-segment digits. "Stick" (docked to the information window) and "AutoClose" (closes ten seconds
// after it was shown) are switches of its menu, kept in "rds.ini".
#pragma once

#include "schemes/windows/DisplayWindow.h"

#include <cstdint>

class THISwitch;

class ThermometerWindow : public DisplayWindow
{
    Q_GADGET
  public:
    enum Input : uint16_t {
        // Show the window and start the auto-close time.
        ShowWindow = 0,
        FirstSensorText = 1,
        SecondSensorText = 2,
        // The window's opacity, 0 to 255 (the information window's transparency).
        Alpha = 3,
        // Read "Auto Close" and "Stick"; each switch goes on when it reads 1.
        Start = 4,
        // Write the current "Auto Close" and "Stick", and the window's place while it is open.
        Save = 5,
        CloseWindow = 6,
        // The information window went on top or off it, or reports that state (1 on top, 0 not).
        OnTopOn = 7,
        OnTopOff = 8,
        OnTopState = 9,
        InputCount = 10
    };
    Q_ENUM(Input)
    // Stick or auto-close was switched, or the window moved (Save writes them).
    enum Event : uint16_t { SettingsChanged = 0, EventCount = 1 };
    Q_ENUM(Event)
    // Stick: 1 while the window is docked to the information window, 0 otherwise.
    enum DataOutput : uint16_t { WindowHandle = 0, Stick = 1, DataOutputCount = 2 };
    Q_ENUM(DataOutput)
    enum MenuItem : int32_t { StickItem = 0, AutoCloseItem = 1, CloseItem = 3, MenuItemCount = 4 };

    static constexpr int Width = 300, Height = 143;
    static constexpr int AutoCloseMs = 10000;
    static constexpr const char *PlacementKey = "rds.ini\\Thermometer Window";
    static constexpr const char *Section = "Thermometer Window";

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    ThermometerWindow(TMultiParent *element, QObject *parentControl);
    void buildSwitches();
    void buildAutoClose();
    void buildSettings();
    void wireInterface();

    THISwitch *makeSwitch(int32_t item);
    // The switch's key in the section: Start reads it, Save writes the switch's value.
    void keep(THISwitch *state, const char *key);

    THISwitch *m_stick = nullptr;
    THISwitch *m_autoClose = nullptr;
    TEventPoint m_show;
    std::vector<TEventPoint> m_loads;
    std::vector<TEventPoint> m_saves;
    std::vector<TEventPoint> m_menuActions;
};
