// SPDX-License-Identifier: GPL-3.0-or-later
// Who may send commands to the automation ports: the setting "Allowed senders", addresses and networks in
// CIDR form separated by commas ("127.0.0.1, 192.168.1.0/24, 2001:db8::/32"), spaces around each allowed.
// Playout systems send no password, so this list is the lock of a port on any address other than a
// loopback one: such an address is listened on only when the list holds a good entry.
//
// Read strictly, with the C library's parsers: IPv4 as four decimal parts (no short or octal forms),
// IPv6 in its text forms without a zone; a prefix as decimal digits up to 32 (IPv4) or 128 (IPv6). An
// entry that is not one of these, or a network with bits set after its prefix ("192.168.1.5/24"), is
// reported and allows no one: a mistake never opens more than what is written. An IPv4 address mapped
// into IPv6 ("::ffff:192.0.2.7") is the IPv4 address, as an entry (its prefix from 96 on) and as a
// sender; an IPv4 entry allows IPv4 senders only, an IPv6 one IPv6 senders only.
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

// One address of either family; IPv4 in the first four bytes.
struct IpAddress
{
    bool v6 = false;
    std::array<uint8_t, 16> bytes{};

    // An IPv4 or IPv6 address as text (spaces around it allowed); nothing for anything else. A mapped
    // IPv4 address is given as IPv4.
    static std::optional<IpAddress> Parse(QStringView text);
    // From the 16 bytes of an IPv6 address (network order); a mapped IPv4 address gives IPv4.
    static IpAddress FromV6(const std::array<uint8_t, 16> &bytes);
    static IpAddress FromV4(uint32_t address);

    // 127.0.0.0/8 or ::1.
    bool loopback() const;
    // 0.0.0.0 or ::.
    bool any() const;
    int bits() const { return v6 ? 128 : 32; }
    bool operator==(const IpAddress &) const = default;
};

class AllowedSenders
{
  public:
    struct Network
    {
        IpAddress address;
        int prefix = 0;
    };
    struct Invalid
    {
        // The entry as written, trimmed.
        QString entry;
        QString reason;
    };

    // The setting's text; empty (or only commas and spaces) allows every sender, and only a loopback
    // address is then listened on.
    static AllowedSenders Parse(QStringView text);

    // No entry written at all.
    bool unset() const { return m_networks.isEmpty() && m_invalid.isEmpty(); }
    // Whether `sender` may send: any sender when the list is unset; else one in a good entry's network.
    bool allows(const IpAddress &sender) const;
    const QList<Network> &networks() const { return m_networks; }
    // The entries that allow no one, in the order written.
    const QList<Invalid> &invalid() const { return m_invalid; }
    // The invalid entries as one line for the log or the settings page ("" when none):
    // "Allowed senders: \"10.0.0.300\" is no address; ...".
    QString problems() const;

    // Why `listenAddress` must not be listened on with these senders ("" when it may): an address other
    // than a loopback one needs a good entry in the list.
    QString listenRefusal(const IpAddress &listenAddress) const;

  private:
    QList<Network> m_networks;
    QList<Invalid> m_invalid;
};
