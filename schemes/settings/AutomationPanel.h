// SPDX-License-Identifier: GPL-3.0-or-later
// The "Automation" panel of the other settings page: the ports on which playout systems send the ASCII
// command set and UECP, the address they listen on and who may send, how a text that is not UTF-8 is
// read, UECP's site and encoder addresses, and the virtual serial port. The options are kept in rds.ini,
// section "Automation" (shared/AutomationConfig.h reads them); Enter in an edit, a tick or a pick in the
// list is a change to save. Settings fires after every load and save, so that the listeners take the
// settings as stored. Under the options: where the listeners listen and the last command received, as
// the inputs Listening and LastCommand give them.
#pragma once

#include "schemes/settings/SettingsPanel.h"

class QObject;
class QWidget;
class THIEditMulti;
class TMultiParent;

class AutomationPanel : public TSettingsPanel
{
    Q_GADGET
  public:
    // Listening, LastCommand: a text to show.
    enum Input : uint16_t { Listening = CommonInputCount, LastCommand, InputCount };
    Q_ENUM(Input)
    // Changed: Enter in an edit, a tick or a pick; Settings: after the keys were read or written.
    enum Event : uint16_t { Changed = 0, Settings = 1, EventCount = 2 };
    Q_ENUM(Event)

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    AutomationPanel(TMultiParent *element, QObject *parentControl);

    void buildEdits(QWidget *panel);
    void buildCodepage(QWidget *panel);
    void buildVirtualPort(QWidget *panel);
    void buildState(QWidget *panel);
};
