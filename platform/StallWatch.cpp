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
    if (lateness <= m_longest && lateness <= StallMs) return;
    m_longest = qMax(m_longest, lateness);
    QFile log(m_logPath);
    if (log.open(QIODevice::WriteOnly | QIODevice::Append))
        log.write(QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + ' ' +
                  QByteArray::number(lateness) + '\n');
}
