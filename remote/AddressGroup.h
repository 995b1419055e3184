// SPDX-License-Identifier: GPL-3.0-or-later
// The group a client's address counts in for the per-client limits (connections, logins): an IPv4
// address, also one mapped into IPv6, by itself; an IPv6 address by its /64, the block one site holds, so
// that rotating through a station's own addresses gains nothing. As text: "192.0.2.7", "2001:db8:1:2::/64".
#pragma once

#include <QString>

class QHostAddress;

QString AddressGroup(const QHostAddress &address);
