// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/AddressGroup.h"

#include <QHostAddress>

QString AddressGroup(const QHostAddress &address)
{
    if (address.protocol() != QAbstractSocket::IPv6Protocol) return address.toString();
    bool mapped = false;
    const quint32 v4 = address.toIPv4Address(&mapped);
    if (mapped) return QHostAddress(v4).toString();
    Q_IPV6ADDR bytes = address.toIPv6Address();
    for (int i = 8; i < 16; ++i)
        bytes[i] = 0;
    return QHostAddress(bytes).toString() + QStringLiteral("/64");
}
