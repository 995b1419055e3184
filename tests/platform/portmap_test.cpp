// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PortMap.h"
#include "support/Pty.h"

#include <gtest/gtest.h>

namespace {

struct PathCase
{
    int number;
    const char *path;
};

TEST(PortMap, FixedTableWithoutPortFolder)
{
    const QByteArray previous = qgetenv("QUIVEN_PORT_DIR");
    qunsetenv("QUIVEN_PORT_DIR");
    const PathCase cases[] = {
        {1, "/dev/ttyS0"},
        {4, "/dev/ttyS3"},
        {5, "/dev/ttyUSB0"},
        {14, "/dev/ttyUSB9"},
        {15, "/dev/ttyACM0"},
        {24, "/dev/ttyACM9"},
        {25, ""},
        {256, ""},
        {0, ""},
        {-1, ""},
        {257, ""},
    };
    for (const PathCase &c : cases)
        EXPECT_EQ(PortDevicePath(c.number), QString::fromLatin1(c.path)) << "COM" << c.number;
    if (!previous.isNull()) qputenv("QUIVEN_PORT_DIR", previous);
}

TEST(PortMap, PortFolderNamesEveryNumberOfTheRange)
{
    PortDir ports;
    const PathCase cases[] = {{1, "COM1"}, {3, "COM3"}, {25, "COM25"}, {256, "COM256"},
                              {0, ""},     {-5, ""},    {257, ""}};
    for (const PathCase &c : cases) {
        const QString expected = *c.path ? ports.path() + "/" + c.path : QString();
        EXPECT_EQ(PortDevicePath(c.number), expected) << "COM" << c.number;
    }
}

} // namespace
