// SPDX-License-Identifier: GPL-3.0-or-later
// A watch on the user-interface thread's event loop, for unattended runs and fault scripts: a timer
// ticks every 20 ms and the lateness of each tick (how much longer than 20 ms the loop took to come back)
// is measured. Every lateness that is the longest so far or over 100 ms is appended to a log as a line
// "<milliseconds since the epoch> <lateness in ms> <ms on a processor> <ms waiting for a processor> <ms of
// it in user mode>", the last three over the late tick's span as the kernel counts them for the thread (-1
// where it does not; the last in whole clock ticks): a stall spent waiting for a processor is the
// machine's, one spent in the program's code (user mode: the program and its libraries) or blocked in a
// call is the program's.
// Off unless asked for: the program starts it only when QUIVEN_STALL_LOG names the log file.
#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QString>
#include <QTimer>

class StallWatch : public QObject
{
  public:
    static constexpr int TickMs = 20;
    static constexpr qint64 StallMs = 100;

    explicit StallWatch(QObject *parent = nullptr);
    // Starts watching and logging to `logPath`; false when the log cannot be opened.
    bool start(const QString &logPath);
    // Starts with the log named by QUIVEN_STALL_LOG; false (and idle) when it is not set.
    bool startFromEnvironment();
    qint64 longestMs() const { return m_longest; }

  private:
    struct ThreadTimes
    {
        qint64 runningNs = -1;
        qint64 waitingNs = -1;
        qint64 userNs = -1;
    };

    void tick();
    ThreadTimes readThreadTimes();
    qint64 readUserNs();

    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    QString m_logPath;
    qint64 m_longest = -1;
    // The thread's scheduler statistics, kept open: read at every tick.
    QFile m_schedstat;
    QFile m_stat;
    ThreadTimes m_lastTimes;
};
