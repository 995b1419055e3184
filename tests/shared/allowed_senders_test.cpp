// SPDX-License-Identifier: GPL-3.0-or-later
// The setting "Allowed senders": which senders a list lets in, which entries it refuses and why, and
// which listening addresses it opens.
#include "shared/AllowedSenders.h"

#include <gtest/gtest.h>

namespace {
IpAddress address(const char *text)
{
    const std::optional<IpAddress> parsed = IpAddress::Parse(QString::fromLatin1(text));
    EXPECT_TRUE(parsed) << text;
    return parsed.value_or(IpAddress{});
}

TEST(AllowedSenders, ListsLetInTheSendersOfTheirEntriesOnly)
{
    struct Case
    {
        const char *list;
        const char *sender;
        bool allowed;
    };
    const Case cases[] = {
        {"", "203.0.113.9", true},
        {" , ,", "2001:db8::1", true},
        {"127.0.0.1", "127.0.0.1", true},
        {"127.0.0.1", "127.0.0.2", false},
        {"192.168.1.0/24", "192.168.1.254", true},
        {"192.168.1.0/24", "192.168.2.1", false},
        {"10.0.0.0/8, 192.168.1.7", "192.168.1.7", true},
        {" 10.0.0.0 / 8 ,192.168.1.7 ", "10.200.3.4", true},
        {"172.16.0.0/12", "172.31.255.255", true},
        {"172.16.0.0/12", "172.32.0.0", false},
        {"0.0.0.0/0", "198.51.100.1", true},
        {"0.0.0.0/0", "2001:db8::1", false},
        {"::/0", "2001:db8::1", true},
        {"::/0", "198.51.100.1", false},
        {"::/0", "::ffff:198.51.100.1", false},
        {"2001:db8::/32", "2001:db8:ffff::1", true},
        {"2001:db8::/33", "2001:db8:8000::1", false},
        {"::1", "::1", true},
        {"::1", "127.0.0.1", false},
        // An IPv4 address mapped into IPv6 is the IPv4 address, as a sender and as an entry.
        {"192.0.2.7", "::ffff:192.0.2.7", true},
        {"::ffff:192.0.2.7", "192.0.2.7", true},
        {"::ffff:192.0.2.0/120", "192.0.2.99", true},
        {"::ffff:192.0.2.0/120", "192.0.3.1", false},
        // An invalid entry allows no one, and the good ones still work.
        {"192.168.1.300", "192.168.1.44", false},
        {"10.0.0.1/33", "10.0.0.1", false},
        {"10.0.0.1/33, 10.0.0.2", "10.0.0.2", true},
        {"10.0.0.5/24", "10.0.0.9", false},
    };
    for (const Case &test : cases) {
        const AllowedSenders senders = AllowedSenders::Parse(QString::fromLatin1(test.list));
        EXPECT_EQ(senders.allows(address(test.sender)), test.allowed)
            << "list \"" << test.list << "\", sender " << test.sender;
    }
}

TEST(AllowedSenders, AnEntryThatIsNoAddressOrNetworkIsReportedAndOpensNothing)
{
    const char *const bad[] = {
        "10.1",           "010.0.0.1",   "1.2.3.4.5",         "192.168.1.0/",   "192.168.1.0/+8",
        "192.168.1.0/8x", "10.0.0.0/-1", "10.0.0.0/33",       "::/129",         "fe80::1%eth0",
        "localhost",      "10.0.0.5/24", "::ffff:1.2.3.0/95", "2001:db8::1/64", "10.0.0.1 10.0.0.2",
    };
    for (const char *entry : bad) {
        const AllowedSenders senders = AllowedSenders::Parse(QStringLiteral(" %1 ,").arg(entry));
        ASSERT_EQ(senders.invalid().size(), 1) << entry;
        EXPECT_EQ(senders.invalid().first().entry, QString::fromLatin1(entry));
        EXPECT_TRUE(senders.networks().isEmpty()) << entry;
        EXPECT_FALSE(senders.unset()) << entry;
        EXPECT_TRUE(senders.problems().startsWith(QStringLiteral("Allowed senders: \"%1\" ").arg(entry)))
            << senders.problems().toStdString();
        EXPECT_FALSE(senders.allows(address("127.0.0.1"))) << entry;
    }
    EXPECT_EQ(AllowedSenders::Parse(u"10.0.0.0/8, ::1").problems(), QString());
}

TEST(AllowedSenders, AnAddressOtherThanALoopbackOneIsListenedOnOnlyWithAGoodEntry)
{
    struct Case
    {
        const char *listen;
        const char *list;
        bool listens;
    };
    const Case cases[] = {
        {"127.0.0.1", "", true},
        {"127.0.0.2", "", true},
        {"::1", "", true},
        {"::ffff:127.0.0.1", "", true},
        {"0.0.0.0", "", false},
        {"::", "", false},
        {"192.168.1.10", "", false},
        {"192.168.1.10", "192.168.1.0/24", true},
        {"0.0.0.0", "10.0.0.1/33", false},
        {"0.0.0.0", "10.0.0.1/33, 10.0.0.2", true},
    };
    for (const Case &test : cases) {
        const AllowedSenders senders = AllowedSenders::Parse(QString::fromLatin1(test.list));
        EXPECT_EQ(senders.listenRefusal(address(test.listen)).isEmpty(), test.listens)
            << test.listen << " with \"" << test.list << "\"";
    }
}

TEST(AllowedSenders, AddressesAreReadStrictly)
{
    EXPECT_TRUE(address("127.0.0.1").loopback());
    EXPECT_TRUE(address("127.255.0.3").loopback());
    EXPECT_TRUE(address("::1").loopback());
    EXPECT_FALSE(address("::2").loopback());
    EXPECT_TRUE(address(" ::ffff:127.0.0.1 ").loopback());
    EXPECT_FALSE(address("::ffff:127.0.0.1").v6);
    EXPECT_TRUE(address("0.0.0.0").any());
    EXPECT_TRUE(address("::").any());
    EXPECT_EQ(address("::ffff:10.1.2.3"), IpAddress::FromV4(0x0A010203));
    for (const char *text : {"", "127.1", "0x7f.0.0.1", "1.2.3.4 5", "localhost", "::1%lo", "1.2.3.4/32"})
        EXPECT_FALSE(IpAddress::Parse(QString::fromLatin1(text))) << text;
}
} // namespace
