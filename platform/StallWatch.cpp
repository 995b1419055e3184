// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/StallWatch.h"

#include <QDateTime>
#include <QFile>
#include <unistd.h>

StallWatch::StallWatch(QObject *parent) : QObject(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(TickMs);
    connect(&m_timer, &QTimer::timeout, this, &StallWatch::tick);
}

bool StallWatch::start(const QString &logPath)
{
    QFile log(logPath);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    m_logPath = logPath;
    m_longest = -1;
    // The thread that runs the event loop: the watch's own thread.
    m_schedstat.setFileName(QStringLiteral("/proc/thread-self/schedstat"));
    m_schedstat.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    m_stat.setFileName(QStringLiteral("/proc/thread-self/stat"));
    m_stat.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    m_lastTimes = readThreadTimes();
    m_sinceTick.start();
    m_timer.start();
    return true;
}

bool StallWatch::startFromEnvironment()
{
    const QString logPath = qEnvironmentVariable("QUIVEN_STALL_LOG");
    return !logPath.isEmpty() && start(logPath);
}

void StallWatch::tick()
{
    const qint64 lateness = qMax<qint64>(0, m_sinceTick.restart() - TickMs);
    const ThreadTimes last = m_lastTimes;
    m_lastTimes = readThreadTimes();
    if (lateness <= m_longest && lateness <= StallMs) return;
    m_longest = qMax(m_longest, lateness);
    const auto spanMs = [](qint64 now, qint64 before) {
        return now < 0 || before < 0 ? qint64(-1) : (now - before) / 1000000;
    };
    QFile log(m_logPath);
    if (log.open(QIODevice::WriteOnly | QIODevice::Append))
        log.write(QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + ' ' +
                  QByteArray::number(lateness) + ' ' +
                  QByteArray::number(spanMs(m_lastTimes.runningNs, last.runningNs)) + ' ' +
                  QByteArray::number(spanMs(m_lastTimes.waitingNs, last.waitingNs)) + ' ' +
                  QByteArray::number(spanMs(m_lastTimes.userNs, last.userNs)) + '\n');
}

// "<ns on a processor> <ns waiting on a run queue> <time slices>"
StallWatch::ThreadTimes StallWatch::readThreadTimes()
{
    ThreadTimes times;
    times.userNs = readUserNs();
    if (!m_schedstat.isOpen() || !m_schedstat.seek(0)) return times;
    const QList<QByteArray> fields = m_schedstat.read(128).split(' ');
    bool running = false, waiting = false;
    const qint64 runningNs = fields.size() >= 2 ? fields[0].toLongLong(&running) : -1;
    const qint64 waitingNs = fields.size() >= 2 ? fields[1].toLongLong(&waiting) : -1;
    if (running && waiting) {
        times.runningNs = runningNs;
        times.waitingNs = waitingNs;
    }
    return times;
}

// The fields after the command name in parentheses start with the state (field 3); field 14 is the time
// in user mode, in clock ticks.
qint64 StallWatch::readUserNs()
{
    if (!m_stat.isOpen() || !m_stat.seek(0)) return -1;
    const QByteArray stat = m_stat.read(1024);
    const qsizetype nameEnd = stat.lastIndexOf(')');
    if (nameEnd < 0) return -1;
    const QList<QByteArray> fields = stat.mid(nameEnd + 2).split(' ');
    bool ok = false;
    const qint64 ticks = fields.size() > 11 ? fields[11].toLongLong(&ok) : 0;
    static const long perSecond = sysconf(_SC_CLK_TCK);
    return ok && perSecond > 0 ? ticks * 1000000000 / perSecond : -1;
}
