// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PortMap.h"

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

} // namespace

QString PortDevicePath(int number)
{
    if (number < FirstPortNumber || number > LastPortNumber) return QString();
    const QString folder = qEnvironmentVariable("QUIVEN_PORT_DIR");
    if (folder.isEmpty()) return tablePath(number);
    return QDir(folder).filePath(QStringLiteral("COM") + QString::number(number));
}
