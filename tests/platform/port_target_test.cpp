// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PortTarget.h"

#include <gtest/gtest.h>

namespace {

struct TargetCase
{
    const char *text;
    PortKind kind;
    const char *host; // the device path for a device
    int port;
};

TEST(PortTarget, ReadsDevicesAndNetworkTargetsStrictly)
{
    const TargetCase cases[] = {
        {"/dev/ttyUSB0", PortKind::Device, "/dev/ttyUSB0", 0},
        {"/dev/serial/by-id/usb-FTDI_x-if00-port0", PortKind::Device,
         "/dev/serial/by-id/usb-FTDI_x-if00-port0", 0},
        {"tcp://10.1.2.3:4001", PortKind::Tcp, "10.1.2.3", 4001},
        {"rfc2217://site-b:2217", PortKind::Rfc2217, "site-b", 2217},
        {"TCP://Encoder.Hill.example:1", PortKind::Tcp, "Encoder.Hill.example", 1},
        {"tcp://localhost:65535", PortKind::Tcp, "localhost", 65535},
        {"rfc2217://[::1]:2217", PortKind::Rfc2217, "::1", 2217},
        {"tcp://[fe80::1:2]:7000", PortKind::Tcp, "fe80::1:2", 7000},
        // Not targets.
        {"", PortKind::None, "", 0},
        {"COM7", PortKind::None, "", 0},
        {"dev/ttyS0", PortKind::None, "", 0},
        {"udp://host:4001", PortKind::None, "", 0},
        {"tcp://host", PortKind::None, "", 0},
        {"tcp://host:", PortKind::None, "", 0},
        {"tcp://:4001", PortKind::None, "", 0},
        {"tcp://host:0", PortKind::None, "", 0},
        {"tcp://host:65536", PortKind::None, "", 0},
        {"tcp://host:123456", PortKind::None, "", 0},
        {"tcp://host:+80", PortKind::None, "", 0},
        {"tcp://host:80/", PortKind::None, "", 0},
        {"tcp://host:80?x", PortKind::None, "", 0},
        {"tcp://user@host:80", PortKind::None, "", 0},
        {"tcp://ho st:80", PortKind::None, "", 0},
        {" tcp://host:80", PortKind::None, "", 0},
        {"tcp://host:80 ", PortKind::None, "", 0},
        {"tcp://-host:80", PortKind::None, "", 0},
        {"tcp://host-:80", PortKind::None, "", 0},
        {"tcp://a..b:80", PortKind::None, "", 0},
        {"tcp://host.:80", PortKind::None, "", 0},
        {"tcp://h_st:80", PortKind::None, "", 0},
        {"tcp://10.1.2.300:80", PortKind::None, "", 0},
        {"tcp://10.1.2:80", PortKind::None, "", 0},
        {"tcp://010.1.2.3:80", PortKind::None, "", 0},
        {"tcp://::1:80", PortKind::None, "", 0},
        {"tcp://[10.1.2.3]:80", PortKind::None, "", 0},
        {"tcp://[::1%eth0]:80", PortKind::None, "", 0},
        {"tcp://[::1:80", PortKind::None, "", 0},
        {"tcp://h\xc3\xa9st:80", PortKind::None, "", 0},
    };
    for (const TargetCase &c : cases) {
        const PortTarget target = ParsePortTarget(QString::fromUtf8(c.text));
        EXPECT_EQ(target.kind, c.kind) << c.text;
        if (c.kind == PortKind::Device) {
            EXPECT_EQ(target.path, QString::fromUtf8(c.host)) << c.text;
        }
        if (target.isNetwork()) {
            EXPECT_EQ(target.host, QString::fromUtf8(c.host)) << c.text;
            EXPECT_EQ(target.port, c.port) << c.text;
        }
    }
}

TEST(PortTarget, WritesBackAsItReads)
{
    const char *const cases[][2] = {
        {"tcp://10.1.2.3:4001", "10.1.2.3:4001"},
        {"rfc2217://site-b:2217", "site-b:2217"},
        {"rfc2217://[::1]:2217", "[::1]:2217"},
        {"/dev/ttyS0", ""},
    };
    for (const auto &c : cases) {
        const PortTarget target = ParsePortTarget(QString::fromLatin1(c[0]));
        EXPECT_EQ(target.text(), QString::fromLatin1(c[0]));
        EXPECT_EQ(target.endpoint(), QString::fromLatin1(c[1]));
    }
}

} // namespace
