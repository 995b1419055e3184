// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PortMap.h"

#include "platform/PortTarget.h"

#include <QDir>

namespace {

struct TableRange
{
    int first;
    int count;
    const char *prefix;
};

// The fixed table: each range of port numbers maps onto the devices prefix0, prefix1, ...
constexpr TableRange Table[] = {
    {1, 4, "/dev/ttyS"},
    {5, 10, "/dev/ttyUSB"},
    {15, 10, "/dev/ttyACM"},
};

QString tablePath(int number)
{
    for (const TableRange &range : Table)
        if (number >= range.first && number < range.first + range.count)
            return QLatin1String(range.prefix) + QString::number(number - range.first);
    return QString();
}

QMap<int, QString> &portMap()
{
    static QMap<int, QString> map;
    return map;
}

} // namespace

QString PortDevicePath(int number)
{
    if (number < FirstPortNumber || number > LastPortNumber) return QString();
    const QString mapped = portMap().value(number);
    if (!mapped.isEmpty()) return IsNetworkPortText(mapped) ? QString() : mapped;
    const QString folder = qEnvironmentVariable("QUIVEN_PORT_DIR");
    if (folder.isEmpty()) return tablePath(number);
    return QDir(folder).filePath(QStringLiteral("COM") + QString::number(number));
}

QString PortTargetText(int number)
{
    const QString mapped = portMap().value(number);
    return mapped.isEmpty() ? PortDevicePath(number) : mapped;
}

bool IsNetworkPortText(const QString &text)
{
    return ParsePortTarget(text).isNetwork();
}

QString PortTargetProblem(const QString &text)
{
    if (text.isEmpty()) return QStringLiteral("no target given");
    if (text.size() > MaxPortTargetLength)
        return QStringLiteral("longer than %1 characters").arg(MaxPortTargetLength);
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control) return QStringLiteral("holds a control character");
    if (ParsePortTarget(text).kind != PortKind::None) return QString();
    return QStringLiteral("\"%1\" is no device path (/dev/...), tcp://HOST:PORT or rfc2217://HOST:PORT")
        .arg(text);
}

void SetPortMap(const QMap<int, QString> &map)
{
    QMap<int, QString> &kept = portMap();
    kept.clear();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        if (it.key() >= FirstPortNumber && it.key() <= LastPortNumber &&
            PortTargetProblem(it.value()).isEmpty())
            kept.insert(it.key(), it.value());
}

const QMap<int, QString> &PortMapping()
{
    return portMap();
}
