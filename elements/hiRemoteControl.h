// SPDX-License-Identifier: GPL-3.0-or-later
// The browser remote control seen from the program: runs quiven-remote (beside the program's executable)
// as a child while "Remote control" is ticked in rds.ini, restarts it when its settings change and ends
// it when the program ends; keeps the password's stored form and the API key in rds.ini.
#pragma once

#include "runtime/TEventPoint.h"
#include "shared/RemoteConfig.h"

#include <QElapsedTimer>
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
    // The child's executable; empty: quiven-remote beside the program's own.
    QString Program;
    // A child that ends by itself (a crash, a port taken) is started again after this wait, doubled at each
    // new end up to MaxRestartDelayMs; a child that ran for MaxRestartDelayMs counts as healthy again.
    int RestartDelayMs = 1000;
    static constexpr int MaxRestartDelayMs = 10 * 60 * 1000;
    // Whether the child is running (for the tests).
    bool running() const;

  private:
    void reconcile();
    void start(const RemoteConfig &config);
    void stop();
    void childEnded(const QString &how);
    QString iniPath() const;

    QTimer m_delay;
    QTimer m_restart;
    QElapsedTimer m_started;
    int m_nextRestartMs = 0;
    std::unique_ptr<QProcess> m_process;
    RemoteConfig m_running;
};
