// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiRemoteControl.h"

#include "elements/hiINI.h"
#include "shared/ProgramFolder.h"
#include "shared/RemoteSecrets.h"
#include "shared/SettingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QtDebug>
#include <csignal>
#include <sys/prctl.h>

THIRemoteControl::THIRemoteControl()
{
    m_delay.setSingleShot(true);
    m_delay.setInterval(ApplyDelayMs);
    QObject::connect(&m_delay, &QTimer::timeout, &m_delay, [this] { reconcile(); });
    m_restart.setSingleShot(true);
    QObject::connect(&m_restart, &QTimer::timeout, &m_restart, [this] { reconcile(); });
    if (QCoreApplication::instance())
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &m_delay,
                         [this] { stop(); });
}

THIRemoteControl::~THIRemoteControl()
{
    stop();
}

void THIRemoteControl::doApply(TData &, uint16_t)
{
    m_delay.start();
}

void THIRemoteControl::doNewKey(TData &data, uint16_t index)
{
    const QByteArray key = RemoteSecrets::NewApiKey();
    if (!SettingsFile(iniPath()).write(RemoteConfig::Section, "ApiKey", key)) {
        qWarning("remote control: the new API key could not be stored in %s", qPrintable(iniPath()));
        return;
    }
    FireString(onApiKey, key);
    doApply(data, index);
}

void THIRemoteControl::doSetPassword(TData &data, uint16_t index)
{
    const QString password = QString::fromUtf8(ToString(data));
    if (password.isEmpty()) return;
    if (!SettingsFile(iniPath()).write(RemoteConfig::Section, "Password",
                                       RemoteSecrets::HashPassword(password)))
        qWarning("remote control: the password could not be stored in %s", qPrintable(iniPath()));
    doApply(data, index);
}

bool THIRemoteControl::running() const
{
    return m_process && m_process->state() != QProcess::NotRunning;
}

QString THIRemoteControl::iniPath() const
{
    return THIini::ResolveFileName(FileName);
}

void THIRemoteControl::reconcile()
{
    const RemoteConfig config = RemoteConfig::Load(iniPath());
    FireString(onApiKey, config.apiKey);
    const QString warning = config.warning();
    FireString(onWarning, warning.toUtf8());
    if (!warning.isEmpty()) qWarning("remote control: %s", qPrintable(warning));
    if (running() && config == m_running) return;
    stop();
    if (config.enabled && config.listenRefusal().isEmpty()) start(config);
}

void THIRemoteControl::start(const RemoteConfig &config)
{
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::ForwardedChannels);
    // The child ends with the program, even when the program is killed.
    m_process->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    QProcess *process = m_process.get();
    QObject::connect(process, &QProcess::finished, process, [this](int code, QProcess::ExitStatus how) {
        childEnded(how == QProcess::CrashExit ? QStringLiteral("crashed")
                                              : QStringLiteral("ended with exit code %1").arg(code));
    });
    QObject::connect(
        process, &QProcess::errorOccurred, process, [this, process](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                childEnded(QStringLiteral("could not be started (%1)").arg(process->errorString()));
        });
    m_started.start();
    m_process->start(Program.isEmpty() ? QDir(ExecutableFolder()).filePath(QStringLiteral("quiven-remote"))
                                       : Program,
                     {QStringLiteral("--ini"), iniPath()});
    m_running = config;
}

void THIRemoteControl::childEnded(const QString &how)
{
    // A child that ran long enough was healthy: its end starts the waits over.
    if (m_nextRestartMs == 0 || m_started.elapsed() >= MaxRestartDelayMs)
        m_nextRestartMs = RestartDelayMs;
    else
        m_nextRestartMs = qMin(m_nextRestartMs * 2, MaxRestartDelayMs);
    qWarning("remote control: quiven-remote %s; starting it again in %d s", qPrintable(how),
             qMax(1, m_nextRestartMs / 1000));
    m_restart.start(m_nextRestartMs);
}

void THIRemoteControl::stop()
{
    m_restart.stop();
    if (!m_process) return;
    // An end asked for here is not a fault to recover from.
    m_process->disconnect();
    if (m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(3000)) {
            m_process->kill();
            m_process->waitForFinished(1000);
        }
    }
    m_process.reset();
}
