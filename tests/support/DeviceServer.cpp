// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/DeviceServer.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTcpServer>
#include <QThread>
#include <csignal>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

quint16 FreeLoopbackPort()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0)) return 0;
    return server.serverPort();
}

namespace {

// The system's IPv4 TCP sockets, a line each: "sl local rem st tx:rx tr:when ...", the addresses as
// 0100007F:PORT in hex.
QList<QList<QByteArray>> TcpTable()
{
    QFile table("/proc/net/tcp");
    QList<QList<QByteArray>> rows;
    if (!table.open(QIODevice::ReadOnly)) return rows;
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 5) rows.append(fields);
    }
    return rows;
}

QByteArray LoopbackAddress(quint16 port)
{
    return "0100007F:" + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
}

} // namespace

bool ListeningOnLoopback(quint16 port)
{
    // State 0A is LISTEN.
    for (const QList<QByteArray> &row : TcpTable())
        if (row[1] == LoopbackAddress(port) && row[3] == "0A") return true;
    return false;
}

double KeepaliveDueTo(quint16 port)
{
    // State 01 is ESTABLISHED; timer 02 is keepalive, due in clock ticks (100 a second).
    for (const QList<QByteArray> &row : TcpTable()) {
        const QList<QByteArray> timer = row[5].split(':');
        if (row[2] == LoopbackAddress(port) && row[3] == "01" && timer.size() == 2 && timer[0] == "02")
            return timer[1].toLongLong(nullptr, 16) / 100.0;
    }
    return -1;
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

QByteArray DeviceLine(const QString &path)
{
    termios modes{};
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return QByteArray();
    const bool read = ::tcgetattr(fd, &modes) == 0;
    ::close(fd);
    if (!read) return QByteArray();
    const struct
    {
        speed_t speed;
        int baud;
    } speeds[] = {{B1200, 1200},   {B2400, 2400},   {B4800, 4800},   {B9600, 9600},
                  {B19200, 19200}, {B38400, 38400}, {B57600, 57600}, {B115200, 115200}};
    QByteArray line = "?";
    for (const auto &s : speeds)
        if (cfgetospeed(&modes) == s.speed) line = QByteArray::number(s.baud);
    const tcflag_t flags = modes.c_cflag;
    line += !(flags & PARENB) ? 'n' : (flags & PARODD) ? 'o' : 'e';
    const tcflag_t size = flags & CSIZE;
    line += size == CS5 ? '5' : size == CS6 ? '6' : size == CS7 ? '7' : '8';
    line += (flags & CSTOPB) ? '2' : '1';
    if (flags & CRTSCTS) line += ",rtscts";
    return line;
}
