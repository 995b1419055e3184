// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/StderrLog.h"

#include <QDateTime>
#include <cstdio>

void LogLine(const QByteArray &text)
{
    QByteArray line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toLatin1();
    line += ' ';
    line += QByteArray(text).replace("\r\n", " / ").replace('\n', " / ").replace('\r', ' ');
    line += '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
}
