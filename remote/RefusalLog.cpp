// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/RefusalLog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QLoggingCategory>
#include <QTimer>

Q_LOGGING_CATEGORY(lcRefusals, "quiven.remote")

namespace {
struct Kind
{
    qint64 lastLine = -1;
    qint64 held = 0;
};

struct State
{
    QElapsedTimer clock;
    QHash<QByteArray, Kind> kinds;
    bool summaryDue = false;
};

State &Log()
{
    static State state = [] {
        State fresh;
        fresh.clock.start();
        return fresh;
    }();
    return state;
}

void Summarize()
{
    State &state = Log();
    state.summaryDue = false;
    for (auto it = state.kinds.begin(); it != state.kinds.end(); ++it)
        if (it->held > 0) {
            qCWarning(lcRefusals).noquote()
                << QString::fromLatin1(it.key()) +
                       QStringLiteral(": %1 more in the last minute").arg(it->held);
            it->held = 0;
        }
}
} // namespace

namespace RefusalLog {

void Note(QByteArrayView kind, const QString &detail)
{
    State &state = Log();
    Kind &entry = state.kinds[kind.toByteArray()];
    const qint64 now = state.clock.elapsed();
    if (entry.lastLine >= 0 && now - entry.lastLine < LineGapMs) {
        ++entry.held;
        if (!state.summaryDue && QCoreApplication::instance()) {
            state.summaryDue = true;
            QTimer::singleShot(SummaryMs, QCoreApplication::instance(), Summarize);
        }
        return;
    }
    entry.lastLine = now;
    qCWarning(lcRefusals).noquote() << QString::fromLatin1(kind) + QStringLiteral(": ") +
                                           detail.left(MaxDetail);
}

} // namespace RefusalLog
