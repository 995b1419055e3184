// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/DeviceServer.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTcpServer>
#include <QThread>
#include <csignal>

quint16 FreeLoopbackPort()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0)) return 0;
    return server.serverPort();
}

bool ListeningOnLoopback(quint16 port)
{
    QFile table("/proc/net/tcp");
    if (!table.open(QIODevice::ReadOnly)) return false;
    // "sl local_address rem_address st ...": 0100007F:PORT in hex, state 0A is LISTEN.
    const QByteArray local = "0100007F:" + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 3 && fields[1] == local && fields[3] == "0A") return true;
    }
    return false;
}

DeviceServer::DeviceServer(Mode mode, const QString &device, const QByteArray &line)
    : m_mode(mode), m_device(device), m_line(line), m_port(FreeLoopbackPort())
{
    m_process.setProcessChannelMode(QProcess::MergedChannels);
}

DeviceServer::~DeviceServer()
{
    resume();
    stop();
}

QString DeviceServer::target() const
{
    return QString(m_mode == Rfc2217 ? "rfc2217" : "tcp") + "://127.0.0.1:" + QString::number(m_port);
}

bool DeviceServer::start()
{
    if (m_process.state() != QProcess::NotRunning) return false;
    const QString config = m_dir.filePath("ser2net.yaml");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray accepter = (m_mode == Rfc2217 ? "telnet(rfc2217),tcp,127.0.0.1," : "tcp,127.0.0.1,") +
                                QByteArray::number(m_port);
    // local: the device's modem lines are not waited for (a pseudo-terminal has none).
    file.write("connection: &link\n  accepter: " + accepter + "\n  connector: serialdev," +
               m_device.toLocal8Bit() + "," + m_line + ",local\n");
    file.close();
    m_process.start("/usr/sbin/ser2net", {"-n", "-d", "-c", config, "-P", m_dir.filePath("ser2net.pid")});
    if (!m_process.waitForStarted(10000)) return false;
    const QDeadlineTimer deadline(10000);
    while (!ListeningOnLoopback(m_port)) {
        if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning) return false;
        QThread::msleep(20);
    }
    return true;
}

void DeviceServer::stop()
{
    if (m_process.state() == QProcess::NotRunning) return;
    m_process.terminate();
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
}

void DeviceServer::pause()
{
    if (m_process.state() != QProcess::NotRunning) ::kill(pid_t(m_process.processId()), SIGSTOP);
}

void DeviceServer::resume()
{
    if (m_process.state() != QProcess::NotRunning) ::kill(pid_t(m_process.processId()), SIGCONT);
}

QByteArray DeviceServer::output()
{
    return m_process.readAll();
}
