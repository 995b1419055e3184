// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/connection/SensorReading.h"

#include "runtime/Read.h"

#include <QRegularExpression>

bool TSensorReading::IsPlausible(const QByteArray &report)
{
    static const QRegularExpression number(
        QStringLiteral("^[-+]?([0-9]{1,4}(\\.[0-9]{0,6})?|\\.[0-9]{1,6})$"));
    const QString text = QString::fromLatin1(report);
    if (!number.match(text).hasMatch()) return false;
    const double value = text.toDouble();
    return value >= Lowest && value <= Highest;
}

void TSensorReading::doCheck(TData &data, uint16_t)
{
    const QByteArray report = ReadString(data, TEventPoint());
    ContinueWithString(data, onReading, IsPlausible(report) ? report : QByteArray("ERR"));
}
