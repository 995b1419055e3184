// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PortTarget.h"

#include <QHostAddress>
#include <QStringList>

namespace {

bool isLabel(const QString &label)
{
    if (label.isEmpty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    for (const QChar c : label)
        if (!(c.isDigit() && c.unicode() < 128) && !(c.toLatin1() >= 'a' && c.toLatin1() <= 'z') &&
            !(c.toLatin1() >= 'A' && c.toLatin1() <= 'Z') && c != '-')
            return false;
    return true;
}

bool isDecimal(const QString &text, int maxDigits)
{
    if (text.isEmpty() || text.size() > maxDigits) return false;
    for (const QChar c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// A dotted IPv4 address of four parts of 0 to 255, without leading zeros.
bool isIpv4(const QStringList &parts)
{
    if (parts.size() != 4) return false;
    for (const QString &part : parts)
        if (!isDecimal(part, 3) || part.toInt() > 255 || (part.size() > 1 && part.front() == '0'))
            return false;
    return true;
}

bool isHostName(const QString &host)
{
    if (host.isEmpty() || host.size() > 253) return false;
    const QStringList labels = host.split('.');
    bool allDigits = true;
    for (const QString &label : labels) {
        if (!isLabel(label)) return false;
        allDigits = allDigits && isDecimal(label, 63);
    }
    // Digits alone are an address, never a name.
    return !allDigits || isIpv4(labels);
}

bool isIpv6(const QString &host)
{
    if (host.isEmpty() || host.contains('%')) return false;
    QHostAddress address;
    return address.setAddress(host) && address.protocol() == QAbstractSocket::IPv6Protocol;
}

// "HOST:PORT" of a network target into `target`.
bool readEndpoint(const QString &rest, PortTarget &target)
{
    const qsizetype colon = rest.lastIndexOf(':');
    if (colon < 0) return false;
    const QString port = rest.mid(colon + 1);
    QString host = rest.left(colon);
    if (!isDecimal(port, 5) || port.toInt() < 1 || port.toInt() > 65535) return false;
    if (host.startsWith('[') && host.endsWith(']')) {
        host = host.mid(1, host.size() - 2);
        if (!isIpv6(host)) return false;
    } else if (!isHostName(host)) {
        return false;
    }
    target.host = host;
    target.port = quint16(port.toInt());
    return true;
}

} // namespace

QString PortTarget::endpoint() const
{
    if (!isNetwork()) return QString();
    const QString shown = host.contains(':') ? '[' + host + ']' : host;
    return shown + ':' + QString::number(port);
}

QString PortTarget::text() const
{
    switch (kind) {
    case PortKind::Device:
        return path;
    case PortKind::Tcp:
        return "tcp://" + endpoint();
    case PortKind::Rfc2217:
        return "rfc2217://" + endpoint();
    case PortKind::None:
        break;
    }
    return QString();
}

PortTarget ParsePortTarget(const QString &text)
{
    PortTarget target;
    if (text.startsWith('/')) {
        if (text.contains(QChar(0)) || text.contains('\n') || text.contains('\r')) return target;
        target.kind = PortKind::Device;
        target.path = text;
        return target;
    }
    const qsizetype separator = text.indexOf("://");
    if (separator < 0) return target;
    const QString scheme = text.left(separator).toLower();
    const PortKind kind = scheme == "tcp"       ? PortKind::Tcp
                          : scheme == "rfc2217" ? PortKind::Rfc2217
                                                : PortKind::None;
    if (kind == PortKind::None || !readEndpoint(text.mid(separator + 3), target)) return PortTarget();
    target.kind = kind;
    return target;
}
