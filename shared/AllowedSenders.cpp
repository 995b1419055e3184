// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/AllowedSenders.h"

#include <arpa/inet.h>

#include <cstring>

namespace {
constexpr std::array<uint8_t, 12> MappedPrefix{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
constexpr int MappedBits = 96;

// The prefix's digits: 0 to `most`, decimal only; -1 otherwise.
int prefixLength(QStringView digits, int most)
{
    if (digits.isEmpty() || digits.size() > 3) return -1;
    int value = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9') return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value <= most ? value : -1;
}

// Whether the first `prefix` bits of both are the same.
bool samePrefix(const IpAddress &a, const IpAddress &b, int prefix)
{
    const int whole = prefix / 8, rest = prefix % 8;
    if (std::memcmp(a.bytes.data(), b.bytes.data(), size_t(whole)) != 0) return false;
    if (rest == 0) return true;
    const auto mask = uint8_t(0xFF << (8 - rest));
    return (a.bytes[size_t(whole)] & mask) == (b.bytes[size_t(whole)] & mask);
}

// The entry read, or why it allows no one.
std::optional<AllowedSenders::Network> network(QStringView entry, QString &reason)
{
    const qsizetype slash = entry.indexOf(u'/');
    const QStringView addressText = slash < 0 ? entry : entry.left(slash);
    const std::optional<IpAddress> address = IpAddress::Parse(addressText);
    if (!address) {
        reason = QStringLiteral("is no IPv4 or IPv6 address");
        return std::nullopt;
    }
    const bool mapped = address->v6 == false && addressText.contains(u':');
    int prefix = address->bits();
    if (slash >= 0) {
        const int most = mapped ? MappedBits + 32 : address->bits();
        prefix = prefixLength(entry.mid(slash + 1).trimmed(), most);
        if (prefix < 0) {
            reason = QStringLiteral("has no prefix length from 0 to %1 after \"/\"").arg(most);
            return std::nullopt;
        }
        if (mapped && prefix < MappedBits) {
            reason = QStringLiteral("maps IPv4 into IPv6 with a prefix under 96");
            return std::nullopt;
        }
        if (mapped) prefix -= MappedBits;
    }
    IpAddress masked = *address;
    for (int bit = prefix; bit < address->bits(); ++bit)
        masked.bytes[size_t(bit / 8)] &= uint8_t(~(0x80 >> (bit % 8)));
    if (!(masked == *address)) {
        reason = QStringLiteral("has bits set after its prefix length");
        return std::nullopt;
    }
    return AllowedSenders::Network{*address, prefix};
}
} // namespace

std::optional<IpAddress> IpAddress::Parse(QStringView text)
{
    const QByteArray latin = text.trimmed().toLatin1();
    if (latin.contains('\0')) return std::nullopt;
    in_addr v4{};
    if (inet_pton(AF_INET, latin.constData(), &v4) == 1) return FromV4(ntohl(v4.s_addr));
    in6_addr v6{};
    if (inet_pton(AF_INET6, latin.constData(), &v6) != 1) return std::nullopt;
    std::array<uint8_t, 16> bytes{};
    std::memcpy(bytes.data(), v6.s6_addr, bytes.size());
    return FromV6(bytes);
}

IpAddress IpAddress::FromV6(const std::array<uint8_t, 16> &bytes)
{
    if (std::memcmp(bytes.data(), MappedPrefix.data(), MappedPrefix.size()) == 0)
        return FromV4(uint32_t(bytes[12]) << 24 | uint32_t(bytes[13]) << 16 | uint32_t(bytes[14]) << 8 |
                      bytes[15]);
    IpAddress address;
    address.v6 = true;
    address.bytes = bytes;
    return address;
}

IpAddress IpAddress::FromV4(uint32_t value)
{
    IpAddress address;
    for (int i = 0; i < 4; ++i)
        address.bytes[size_t(i)] = uint8_t(value >> (24 - 8 * i));
    return address;
}

bool IpAddress::loopback() const
{
    if (!v6) return bytes[0] == 127;
    for (size_t i = 0; i < 15; ++i)
        if (bytes[i] != 0) return false;
    return bytes[15] == 1;
}

bool IpAddress::any() const
{
    return *this == IpAddress{v6, {}};
}

AllowedSenders AllowedSenders::Parse(QStringView text)
{
    AllowedSenders senders;
    for (const QStringView piece : text.split(u',')) {
        const QStringView entry = piece.trimmed();
        if (entry.isEmpty()) continue;
        QString reason;
        if (const std::optional<Network> found = network(entry, reason))
            senders.m_networks.append(*found);
        else
            senders.m_invalid.append({entry.toString(), reason});
    }
    return senders;
}

bool AllowedSenders::allows(const IpAddress &sender) const
{
    if (unset()) return true;
    for (const Network &allowed : m_networks)
        if (allowed.address.v6 == sender.v6 && samePrefix(allowed.address, sender, allowed.prefix))
            return true;
    return false;
}

QString AllowedSenders::problems() const
{
    QStringList lines;
    for (const Invalid &entry : m_invalid)
        lines.append(QStringLiteral("\"%1\" %2").arg(entry.entry, entry.reason));
    return lines.isEmpty() ? QString()
                           : QStringLiteral("Allowed senders: ") + lines.join(QStringLiteral("; "));
}

QString AllowedSenders::listenRefusal(const IpAddress &listenAddress) const
{
    if (listenAddress.loopback() || !m_networks.isEmpty()) return {};
    return QStringLiteral("Not listening on an address other than a loopback one without \"Allowed "
                          "senders\": playout systems send no password, the list is the lock.");
}
