// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiRemoteControl.h"

#include "elements/hiINI.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsFile.h"
#include "remote/RemoteSecrets.h"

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
    if (!SettingsFile(iniPath()).write(RemoteConfig::Section, "Password", RemoteSecrets::HashPassword(password)))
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
    m_process->start(QDir(ExecutableFolder()).filePath(QStringLiteral("quiven-remote")),
                     {QStringLiteral("--ini"), iniPath()});
    m_running = config;
}

void THIRemoteControl::stop()
{
    if (!m_process) return;
    if (m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(3000)) {
            m_process->kill();
            m_process->waitForFinished(1000);
        }
    }
    m_process.reset();
}
