// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/RemoteRefusals.h"

#include "runtime/RefusalLog.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcRefusals, "quiven.remote")

namespace RemoteRefusals {

void Note(QByteArrayView kind, const QString &detail)
{
    // Made on first use and kept to the end of the process: its lines go through Qt's message handler,
    // as every line of quiven-remote does. Each line is headed by its kind.
    static RefusalLog *const log = new RefusalLog(
        {}, [](const QByteArray &line) { qCWarning(lcRefusals).noquote() << QString::fromUtf8(line); });
    log->refused(kind.toByteArray(), detail.toUtf8());
}

} // namespace RemoteRefusals
