// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/rds/AfListInput.h"

#include "runtime/Read.h"

#include <QByteArray>
#include <QList>

void TAfListInput::doList(TData &data, uint16_t)
{
    const QByteArray text = ReadString(data, TEventPoint{});
    const QList<QByteArray> items = text.isEmpty() ? QList<QByteArray>() : text.split(',');
    if (items.size() > MaxFrequencies) return;
    QList<int32_t> codes;
    for (const QByteArray &item : items) {
        bool ok = false;
        const int32_t code = item.toInt(&ok);
        if (!ok || code < 0 || code > 205) return;
        codes.append(code);
    }
    FireInteger(onCount, int32_t(codes.size()));
    for (qsizetype i = 0; i < codes.size(); ++i)
        FireInteger(onCode[size_t(i)], codes[i]);
    FireInteger(onSend, 0);
}
