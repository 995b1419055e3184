// SPDX-License-Identifier: GPL-3.0-or-later
// Where a port leads: a serial device by its path, or a serial device server on the network, reached as
// "tcp://HOST:PORT" (the server passes the bytes through as they are) or "rfc2217://HOST:PORT" (telnet
// with the com port option, which also carries the line settings).
#pragma once

#include <QString>

enum class PortKind {
    None,   // the text is not a target
    Device, // an absolute device path
    Tcp,    // raw TCP
    Rfc2217 // telnet with the com port option
};

struct PortTarget
{
    PortKind kind = PortKind::None;
    // Device: the path. Network: empty.
    QString path;
    // Network: a host name, or an IPv4 or IPv6 address (without its brackets).
    QString host;
    quint16 port = 0;

    bool isNetwork() const { return kind == PortKind::Tcp || kind == PortKind::Rfc2217; }
    // "HOST:PORT", an IPv6 address in brackets; empty for a device.
    QString endpoint() const;
    // The target as it is written: the path, or "tcp://HOST:PORT" / "rfc2217://HOST:PORT".
    QString text() const;
};

// Reads `text` strictly: an absolute path ("/..."), or a scheme (tcp or rfc2217, any case) followed by
// "://", a host (a name of dot-separated labels of letters, digits and inner hyphens; a dotted IPv4
// address; an IPv6 address in brackets) and ":PORT" (1 to 65535, decimal digits). Anything else, with
// spaces, a user, a path or a query, gives kind None.
PortTarget ParsePortTarget(const QString &text);
