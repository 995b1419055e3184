// SPDX-License-Identifier: GPL-3.0-or-later
// Opens a serial device on a thread of its own. Qt SerialPort writes and syncs a lock file while it opens a
// device, which on a busy disk holds the opening thread for up to a tenth of a second: long enough to be
// seen in the window when it happens on the user-interface thread every time a pulled adapter comes back.
#pragma once

#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QThread>
#include <memory>

struct SerialSettings;

// Opens `device` on `port` for reading and writing, with no flow control and the line settings and input
// limit of `settings` (Qt applies them while opening: a device that refuses one does not open).
bool OpenSerialPort(QSerialPort &port, const QString &device, const SerialSettings &settings);

class SerialOpener : public QObject
{
    Q_OBJECT

  public:
    explicit SerialOpener(QObject *parent = nullptr);
    ~SerialOpener() override;

    // Starts opening `device` for reading and writing; finished() follows in this object's thread. False,
    // and nothing started, while an earlier open is still running.
    bool start(const QString &device, const SerialSettings &settings);
    bool isBusy() const { return m_thread != nullptr; }
    // Waits for an open still running and closes what it opened.
    void cancel();

  signals:
    // The open is over: `port` is the device opened, living in this object's thread, or null when it
    // could not be opened. The receiver takes the port over.
    void finished(QSerialPort *port);

  private:
    void handleThreadFinished();
    void retire();

    std::unique_ptr<QThread> m_thread;
    // The thread of the last open that ended, until the next open or cancel() waits for its very end.
    std::unique_ptr<QThread> m_finished;
    // Written by the opening thread before it ends; read here only after it has ended.
    std::unique_ptr<QSerialPort> m_opened;
    quint64 m_attempt = 0;
};
