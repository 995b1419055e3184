// SPDX-License-Identifier: GPL-3.0-or-later
// The browser remote control seen from the program: runs quiven-remote (beside the program's executable)
// as a child while "Remote control" is ticked in rds.ini, restarts it when its settings change and ends
// it when the program ends; keeps the password's stored form and the API key in rds.ini.
#pragma once

#include "remote/RemoteConfig.h"
#include "runtime/TEventPoint.h"

#include <QTimer>
#include <memory>

class QProcess;

class THIRemoteControl : public TDebug
{
  public:
    // The settings are read this long after the last doApply (saves come in bursts).
    static constexpr int ApplyDelayMs = 300;

    THIRemoteControl();
    ~THIRemoteControl() override;

    // Reads the settings (after the delay) and starts, restarts or ends the child to match them; fires
    // onWarning with RemoteConfig::warning() and onApiKey with the key.
    void doApply(TData &data, uint16_t index);
    // A new API key goes to rds.ini and to onApiKey; the child is restarted to use it.
    void doNewKey(TData &data, uint16_t index);
    // The value (the password, UTF-8) is stored as its salted hash; the child is restarted.
    void doSetPassword(TData &data, uint16_t index);

    // The API key (32 hex digits, "" when none is set).
    TEventPoint onApiKey;
    // The settings' warning, "" when there is none.
    TEventPoint onWarning;

    // The settings file (a bare name lives in the program folder).
    QByteArray FileName = "rds.ini";
    // Whether the child is running (for the tests).
    bool running() const;

  private:
    void reconcile();
    void start(const RemoteConfig &config);
    void stop();
    QString iniPath() const;

    QTimer m_delay;
    std::unique_ptr<QProcess> m_process;
    RemoteConfig m_running;
};
