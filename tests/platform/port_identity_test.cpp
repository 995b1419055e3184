// SPDX-License-Identifier: GPL-3.0-or-later
// The port map, the identity of the device behind a port, and both in rds.ini.
#include "platform/PortIdentity.h"
#include "platform/PortMap.h"
#include "platform/PortSettings.h"
#include "support/IdentityFolders.h"
#include "support/Pty.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

bool makeFile(const QString &path, const QByteArray &bytes = {})
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(PortMapping, AMappedPortWinsOverThePortFolderAndANetworkOneHasNoDevicePath)
{
    IdentityFolders folders;
    PortDir ports;
    SetPortMap({{7, "tcp://10.1.2.3:4001"},
                {8, "rfc2217://site-b:2217"},
                {9, "/dev/serial/by-id/usb-X"},
                // Left out: numbers outside the range and targets that are neither.
                {0, "/dev/ttyS0"},
                {257, "/dev/ttyS0"},
                {10, "ttyUSB0"},
                {11, ""}});
    const struct
    {
        int number;
        QString device;
        QString target;
    } cases[] = {
        {7, "", "tcp://10.1.2.3:4001"},
        {8, "", "rfc2217://site-b:2217"},
        {9, "/dev/serial/by-id/usb-X", "/dev/serial/by-id/usb-X"},
        {10, ports.path() + "/COM10", ports.path() + "/COM10"},
        {3, ports.path() + "/COM3", ports.path() + "/COM3"},
        {0, "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(PortDevicePath(c.number), c.device) << "COM" << c.number;
        EXPECT_EQ(PortTargetText(c.number), c.target) << "COM" << c.number;
    }
    EXPECT_EQ(PortMapping().keys(), QList<int>({7, 8, 9}));
}

TEST(PortMapping, ATargetIsADevicePathOrANetworkTargetOnOneBoundedLine)
{
    const struct
    {
        QString text;
        bool network;
        bool good;
    } cases[] = {
        {"/dev/ttyUSB0", false, true},
        {"/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0", false, true},
        {"tcp://10.1.2.3:4001", true, true},
        {"rfc2217://site-b:2217", true, true},
        {"ttyUSB0", false, false},
        {"udp://10.1.2.3:4001", false, false},
        {"TCP://[::1]:4001", true, true},
        {"tcp://10.1.2.3", false, false},
        {"tcp://site b:4001", false, false},
        {"rfc2217://site-b:65536", false, false},
        {"", false, false},
        {"/dev/ttyUSB0\nCOM1=/dev/ttyS0", false, false},
        {"/" + QString(MaxPortTargetLength, 'x'), false, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(IsNetworkPortText(c.text), c.network) << c.text.toStdString();
        EXPECT_EQ(PortTargetProblem(c.text).isEmpty(), c.good) << c.text.toStdString();
    }
}

TEST(DeviceIdentityOf, AStableLinkNameElseTheUsbDeviceElseNone)
{
    IdentityFolders folders;
    QTemporaryDir devices;
    const QString dev = devices.path();
    for (const char *name : {"ttyUSB0", "ttyUSB1", "ttyUSB2", "ttyACM0", "ttyS0"})
        ASSERT_TRUE(makeFile(dev + "/" + name));
    ASSERT_TRUE(folders.linkById("usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0", dev + "/ttyUSB0"));
    ASSERT_TRUE(folders.addUsbTty("ttyUSB0", "0403", "6001", "A1B2C3"));
    ASSERT_TRUE(folders.addUsbTty("ttyUSB1", "0403", "6001", "Z9"));
    ASSERT_TRUE(folders.addUsbTty("ttyUSB2", "067b", "2303", ""));
    ASSERT_TRUE(folders.addUsbTty("ttyACM0", "1546", "01a7", "GPS1", true));
    ASSERT_TRUE(QFile::link(dev + "/ttyUSB1", dev + "/COM6"));
    Pty pty;
    const struct
    {
        QString path;
        const char *identity;
    } cases[] = {
        {dev + "/ttyUSB0", "usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0"}, // the link wins
        {dev + "/ttyUSB1", "0403:6001:Z9"},
        {dev + "/COM6", "0403:6001:Z9"}, // a link is followed to its device
        {dev + "/ttyUSB2", "067b:2303"},
        {dev + "/ttyACM0", "1546:01a7:GPS1"},
        {dev + "/ttyS0", ""},  // no USB device
        {pty.slavePath(), ""}, // a pseudo-terminal
        {dev + "/missing", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DeviceIdentity(c.path), QString::fromLatin1(c.identity)) << c.path.toStdString();
    ASSERT_EQ(ByIdLinks().size(), 1);
    EXPECT_EQ(ByIdLinks().front().path, folders.byIdLink("usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0"));
}

TEST(PortIdentityCheck, APortRememberedAsOneDeviceIsRefusedAsAnother)
{
    IdentityFolders folders;
    PortDir ports;
    Pty first;
    Pty second;
    Pty plain;
    ASSERT_TRUE(folders.linkById("usb-FTDI_A-port0", first.slavePath()));
    ASSERT_TRUE(folders.linkById("usb-Prolific_B-port0", second.slavePath()));
    ASSERT_TRUE(ports.link(5, first));
    EXPECT_EQ(PortIdentityRefusal(5), QByteArray()) << "nothing remembered yet";
    EXPECT_TRUE(RememberPortIdentity(5));
    EXPECT_FALSE(RememberPortIdentity(5)) << "the same device again";
    EXPECT_EQ(RememberedIdentities().value(5), "usb-FTDI_A-port0");

    const struct
    {
        const Pty *device;
        QByteArray refusal;
    } cases[] = {
        {&second, "COM5 is now usb-Prolific_B-port0, not usb-FTDI_A-port0 as before: not connected"},
        {&plain, ""}, // a device without an identity is not checked
        {&first, ""},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(ports.link(5, *c.device));
        EXPECT_EQ(PortIdentityRefusal(5), c.refusal) << c.device->slavePath().toStdString();
    }
    ASSERT_TRUE(ports.link(5, plain));
    EXPECT_FALSE(RememberPortIdentity(5)) << "no identity keeps the one remembered";
    EXPECT_EQ(RememberedIdentities().value(5), "usb-FTDI_A-port0");

    ASSERT_TRUE(ports.link(5, second));
    EXPECT_TRUE(ForgetPortIdentity(5));
    EXPECT_EQ(PortIdentityRefusal(5), QByteArray());
}

TEST(PortSettingsFile, TheMapAndTheIdentitiesAreReadCheckedAndWrittenBack)
{
    IdentityFolders folders;
    QTemporaryDir dir;
    const QString ini = dir.filePath("rds.ini");
    ASSERT_TRUE(makeFile(ini, "[Select device]\r\nCOM Port=COM 5\r\nCOM5 identity=usb-FTDI_A-port0\r\n"
                              "[Ports]\r\nCOM7=tcp://10.1.2.3:4001\r\ncom8 = rfc2217://site-b:2217\r\n"
                              "COM9=/dev/serial/by-id/usb-X\r\nCOM10=ttyUSB0\r\nCOM300=/dev/ttyS0\r\n"));
    PortSettings settings = PortSettings::Load(ini);
    EXPECT_EQ(settings.targets,
              (QMap<int, QString>{
                  {7, "tcp://10.1.2.3:4001"}, {8, "rfc2217://site-b:2217"}, {9, "/dev/serial/by-id/usb-X"}}));
    EXPECT_EQ(settings.identities, (QMap<int, QString>{{5, "usb-FTDI_A-port0"}}));
    ASSERT_EQ(settings.problems.size(), 1);
    EXPECT_TRUE(settings.problems.front().startsWith("[Ports] COM10: \"ttyUSB0\" is no device path"))
        << settings.problems.front().toStdString();

    settings.apply();
    EXPECT_EQ(PortTargetText(8), "rfc2217://site-b:2217");
    EXPECT_EQ(RememberedIdentities().value(5), "usb-FTDI_A-port0");
    PortSettings changed = PortSettings::Current();
    changed.targets.remove(8);
    changed.targets.insert(11, "/dev/ttyACM0");
    changed.identities = {{6, "0403:6001:Z9"}};
    ASSERT_TRUE(changed.save(ini));
    // The key left out as wrong stays for a person to mend; the one outside the range is not touched.
    EXPECT_EQ(readFile(ini), "[Select device]\r\nCOM Port=COM 5\r\nCOM6 identity=0403:6001:Z9\r\n"
                             "[Ports]\r\nCOM7=tcp://10.1.2.3:4001\r\n"
                             "COM9=/dev/serial/by-id/usb-X\r\nCOM10=ttyUSB0\r\nCOM300=/dev/ttyS0\r\n"
                             "COM11=/dev/ttyACM0\r\n");
    EXPECT_EQ(PortSettings::Load(ini).targets, changed.targets);
}

TEST(PortSettingsFile, NoPortSettingsWriteNothing)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("rds.ini");
    const QByteArray content = "[Select device]\r\nCOM Port=COM 3\r\n";
    ASSERT_TRUE(makeFile(ini, content));
    EXPECT_TRUE(PortSettings{}.save(ini));
    EXPECT_EQ(readFile(ini), content);
}

} // namespace
