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

QByteArray TSensorReading::AsNumber(const QByteArray &report)
{
    // At most six decimals are plausible, so six are exact; adding 0.0 turns -0 into 0.
    QByteArray number = QByteArray::number(report.toDouble() + 0.0, 'f', 6);
    while (number.endsWith('0'))
        number.chop(1);
    if (number.endsWith('.')) number.chop(1);
    return number == "-0" ? QByteArray("0") : number;
}

void TSensorReading::doCheck(TData &data, uint16_t)
{
    const QByteArray report = ReadString(data, TEventPoint());
    ContinueWithString(data, onReading, IsPlausible(report) ? AsNumber(report) : QByteArray("ERR"));
}
