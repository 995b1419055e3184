// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up options of the other settings page. The automatic start-up actions run once per firing of
// RunStartActions: after 3 s "Auto Connect" asks for the connection, after 4 s "Auto Enable Dynamic PS"
// and "Auto Enable Dynamic RT" ask for dynamic PS and RT, after 5 s "Auto to tray" asks to go to the
// tray; each only when its box is ticked at that moment. Unticking "Auto Connect" unticks and disables
// both auto-enable boxes; ticking it enables them.
#pragma once

#include "schemes/settings/SettingsPanel.h"

class QObject;
class THICheckBox;
class THIEditMulti;
class TMultiParent;

class AutostartPanel : public TSettingsPanel
{
    Q_GADGET
  public:
    enum Input : uint16_t { RunStartActions = CommonInputCount, InputCount };
    Q_ENUM(Input)
    // StartAction: the action index (Connect, DynamicPsOn, DynamicRtOn, ToTray); Autostart: the state of
    // "Start Quiven on system startup" after each click (AutostartOff, AutostartOn), and AutostartStored
    // after a load that ticks it; Changed: a click on any box.
    enum Event : uint16_t { StartAction = 0, Autostart = 1, Changed = 2, EventCount = 3 };
    Q_ENUM(Event)
    enum Action : int32_t { Connect = 0, DynamicPsOn = 1, DynamicRtOn = 2, ToTray = 3 };
    enum AutostartValue : int32_t { AutostartOff = 0, AutostartOn = 1, AutostartStored = 2 };

    static constexpr int32_t StepMs = 1000;

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    AutostartPanel(TMultiParent *element, QObject *parentControl);

    void buildBoxes(QWidget *panel);
    void buildGoverningRule();
    // A one-shot timer of `steps` 1000 ms steps whose end fires `actions`; returns its start input.
    TEventPoint timedActions(int32_t steps, const std::vector<TEventPoint> &actions);
    // Fires StartAction with `action` when `box` is ticked.
    TEventPoint actionIfTicked(THICheckBox *box, Action action);
    void buildSettings();

    THICheckBox *m_autorun = nullptr;
    THICheckBox *m_connect = nullptr;
    THICheckBox *m_dps = nullptr;
    THICheckBox *m_drt = nullptr;
    THICheckBox *m_tray = nullptr;
};
