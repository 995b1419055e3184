#include "platform/StallWatch.h"

#include <QDateTime>
#include <QFile>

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
                  QByteArray::number(spanMs(m_lastTimes.waitingNs, last.waitingNs)) + '\n');
}

// "<ns on a processor> <ns waiting on a run queue> <time slices>"
StallWatch::ThreadTimes StallWatch::readThreadTimes()
{
    ThreadTimes times;
    if (!m_schedstat.isOpen() || !m_schedstat.seek(0)) return times;
    const QList<QByteArray> fields = m_schedstat.read(128).split(' ');
    if (fields.size() < 2) return times;
    bool running = false, waiting = false;
    times.runningNs = fields[0].toLongLong(&running);
    times.waitingNs = fields[1].toLongLong(&waiting);
    if (!running || !waiting) times = ThreadTimes();
    return times;
}
