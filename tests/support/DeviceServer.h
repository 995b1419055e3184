// SPDX-License-Identifier: GPL-3.0-or-later
// Serial device servers on the loopback for network port tests: a real ser2net in front of a device (a
// pseudo-terminal), in raw TCP mode or with telnet and the com port option (RFC 2217).
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A TCP port on 127.0.0.1 that nothing listens on at the time of the call.
quint16 FreeLoopbackPort();
// Whether something listens on 127.0.0.1:`port` (read from the system's socket table).
bool ListeningOnLoopback(quint16 port);
// Seconds until the keepalive timer of this system's connection to 127.0.0.1:`port` fires; -1 when no
// connection has one running.
double KeepaliveDueTo(quint16 port);
// The line settings of the device at `path` (a pseudo-terminal's slave), as a server left them, in
// ser2net's own form: "9600n81", with ",rtscts" for hardware flow control; "" when it cannot be read.
QByteArray DeviceLine(const QString &path);

class DeviceServer
{
  public:
    enum Mode { RawTcp, Rfc2217 };
    // `line`: the line settings ser2net opens the device with, in its own form ("19200e72").
    DeviceServer(Mode mode, const QString &device, const QByteArray &line = "9600n81");
    ~DeviceServer();
    DeviceServer(const DeviceServer &) = delete;
    DeviceServer &operator=(const DeviceServer &) = delete;

    // Starts ser2net (again, on the same port) and waits until it listens; false when it did not.
    bool start();
    // Ends it (SIGTERM): its connections close.
    void stop();
    // Stops and resumes the process (SIGSTOP, SIGCONT): its connections stay open but nothing answers.
    void pause();
    void resume();
    quint16 port() const { return m_port; }
    // "tcp://127.0.0.1:PORT" or "rfc2217://127.0.0.1:PORT".
    QString target() const;
    // What ser2net wrote, for a failure message.
    QByteArray output();

  private:
    Mode m_mode;
    QString m_device;
    QByteArray m_line;
    quint16 m_port;
    QTemporaryDir m_dir;
    QProcess m_process;
};
