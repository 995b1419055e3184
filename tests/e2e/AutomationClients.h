// SPDX-License-Identifier: GPL-3.0-or-later
// Real clients of the program's automation ports, as a playout system's encoder output would be: socat
// for TCP and UDP (from another loopback address when told), and a Python program on the virtual port.
#pragma once

#include <QProcess>
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

namespace AutomationClients {

inline constexpr int WaitMs = 30000;

// A port free on 127.0.0.1 now (TCP and UDP alike, as far as a test needs).
inline quint16 FreePort()
{
    QTcpServer probe;
    EXPECT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    return probe.serverPort();
}

// socat's address of 127.0.0.1:port, sent from `from` when it is given.
inline QString Peer(const char *kind, quint16 port, const char *from)
{
    QString address = QStringLiteral("%1:127.0.0.1:%2").arg(QLatin1String(kind)).arg(port);
    if (from) address += QStringLiteral(",bind=%1").arg(QLatin1String(from));
    return address;
}

// One TCP connection, kept open while lines are exchanged.
class TcpClient
{
  public:
    explicit TcpClient(quint16 port, const char *from = nullptr)
    {
        m_socat.start(QStringLiteral("socat"), {QStringLiteral("STDIO"), Peer("TCP", port, from)});
        EXPECT_TRUE(m_socat.waitForStarted(WaitMs));
    }
    ~TcpClient()
    {
        m_socat.closeWriteChannel();
        if (!m_socat.waitForFinished(WaitMs)) m_socat.kill();
        m_socat.waitForFinished(WaitMs);
    }
    // Writes `bytes`, then gathers what comes back until `answers` lines have come; what came.
    QByteArray exchange(const QByteArray &bytes, int answers = 1)
    {
        m_socat.write(bytes);
        (void)QTest::qWaitFor(
            [&] {
                m_answers += m_socat.readAllStandardOutput();
                return m_answers.count("\r\n") >= answers || m_socat.state() != QProcess::Running;
            },
            WaitMs);
        return std::exchange(m_answers, {});
    }
    // Writes `bytes` and gives what has come back by now.
    QByteArray write(const QByteArray &bytes) { return exchange(bytes, 0); }
    // Gathers what comes back until it holds `bytes`; all that came.
    QByteArray readUntil(const QByteArray &bytes)
    {
        (void)QTest::qWaitFor(
            [&] {
                m_answers += m_socat.readAllStandardOutput();
                return m_answers.contains(bytes) || m_socat.state() != QProcess::Running;
            },
            WaitMs);
        return std::exchange(m_answers, {});
    }
    // Whether the program closed the connection.
    bool closedSoon() { return m_socat.state() == QProcess::NotRunning || m_socat.waitForFinished(WaitMs); }

  private:
    QProcess m_socat;
    QByteArray m_answers;
};

// Sends `bytes` as one datagram; true when socat sent it.
inline bool SendDatagram(quint16 port, const QByteArray &bytes, const char *from = nullptr)
{
    QProcess socat;
    socat.start(QStringLiteral("socat"),
                {QStringLiteral("-u"), QStringLiteral("STDIO"), Peer("UDP-SENDTO", port, from)});
    if (!socat.waitForStarted(WaitMs)) return false;
    socat.write(bytes);
    socat.closeWriteChannel();
    return socat.waitForFinished(WaitMs) && socat.exitCode() == 0;
}

// Writes `bytes` to the serial port at `path` and gives the `answers` lines that came back.
inline QByteArray OverSerialPort(const QString &script, const QString &path, const QByteArray &bytes,
                                 int answers)
{
    QProcess client;
    client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    client.start(QStringLiteral("/usr/bin/python3"), {script, path, QString::number(answers)});
    if (!client.waitForStarted(WaitMs)) return {};
    client.write(bytes);
    client.closeWriteChannel();
    client.waitForFinished(WaitMs);
    return client.readAllStandardOutput();
}

} // namespace AutomationClients
