// SPDX-License-Identifier: GPL-3.0-or-later
// The open that does not hold the caller, for a device: the same outcome as the waiting open, later.
#include "platform/SerialDevice.h"
#include "support/Pty.h"

#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr int WaitMs = 15000;

TEST(SerialDeviceOpen, ADeviceOpensWithoutHoldingTheCaller)
{
    Pty pty;
    PortDir ports;
    ASSERT_TRUE(ports.link(7, pty));
    struct Case
    {
        const char *what;
        std::function<void(SerialDevice &)> start;
    };
    const Case cases[] = {
        {"by its path", [&](SerialDevice &d) { d.startOpen(pty.slavePath(), SerialSettings()); }},
        {"by its port number", [](SerialDevice &d) { d.startOpen(7, SerialSettings()); }},
    };
    for (const Case &c : cases) {
        SerialDevice device;
        QSignalSpy finished(&device, &SerialDevice::openFinished);
        c.start(device);
        EXPECT_TRUE(device.isOpening()) << c.what;
        EXPECT_FALSE(device.isOpen()) << c.what;
        ASSERT_TRUE(finished.wait(WaitMs)) << c.what;
        EXPECT_TRUE(finished.at(0).at(0).toBool()) << c.what;
        EXPECT_TRUE(device.isOpen()) << c.what;
        EXPECT_EQ(device.queue("TEXT\r\n", 1000, 100, 4096), 6) << c.what;
        EXPECT_EQ(pty.read(6), "TEXT\r\n") << c.what;
        device.close();
    }
}

TEST(SerialDeviceOpen, AMissingDeviceEndsClosed)
{
    for (const QString &target : {QString("/dev/quiven-no-such-device"), QString("not a target")}) {
        SerialDevice device;
        QSignalSpy finished(&device, &SerialDevice::openFinished);
        device.startOpen(target, SerialSettings());
        EXPECT_EQ(finished.count(), 0);
        ASSERT_TRUE(finished.wait(WaitMs));
        EXPECT_FALSE(finished.at(0).at(0).toBool());
        EXPECT_FALSE(device.isOpen());
        EXPECT_FALSE(device.isOpening());
    }
}

TEST(SerialDeviceOpen, CloseWhileOpeningDeliversNothing)
{
    Pty pty;
    SerialDevice device;
    QSignalSpy finished(&device, &SerialDevice::openFinished);
    device.startOpen(pty.slavePath(), SerialSettings());
    device.close();
    EXPECT_FALSE(finished.wait(300));
    EXPECT_FALSE(device.isOpen());
}

} // namespace
