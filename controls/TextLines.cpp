// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/TextLines.h"

QList<QByteArray> SplitLines(const QByteArray &text)
{
    QByteArray lines = text;
    lines.replace("\r\n", "\n");
    if (lines.endsWith('\n')) lines.chop(1);
    if (lines.isEmpty()) return {};
    return lines.split('\n');
}
