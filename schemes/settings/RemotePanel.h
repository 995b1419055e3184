// SPDX-License-Identifier: GPL-3.0-or-later
// The "Remote control" panel of the other settings page: whether the program runs the browser remote
// control (quiven-remote), the address and port it listens on, the TLS certificate and key files, the
// "Set password..." button and the API key with "New key". The options are kept in rds.ini, section
// "Remote control"; a tick or Enter in an edit is a change to save, and every load and save hands the
// settings to the running child (elements/hiRemoteControl.h). A warning under the options tells when a
// non-local address has no password (it is not served) or no TLS.
#pragma once

#include "schemes/settings/SettingsPanel.h"

class QObject;
class QWidget;
class THIEditMulti;
class THIRemoteControl;
class TMultiParent;

class RemotePanel : public TSettingsPanel
{
    Q_GADGET
  public:
    enum Input : uint16_t { InputCount = CommonInputCount };
    Q_ENUM(Input)
    // Changed: a tick, or Enter in one of the edits.
    enum Event : uint16_t { Changed = 0, EventCount = 1 };
    Q_ENUM(Event)

    static constexpr const char *Section = "Remote control";

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    RemotePanel(TMultiParent *element, QObject *parentControl);

    void buildOptions(QWidget *panel);
    void buildSecrets(QWidget *panel);

    THIRemoteControl *m_remote = nullptr;
};
