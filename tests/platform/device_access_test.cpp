// SPDX-License-Identifier: GPL-3.0-or-later
// What the program says about a device the system refuses this user: the device's group and mode, and the
// one thing to do that helps, told from the device's owner, group and mode and the user's groups.
#include "platform/DeviceAccess.h"
#include "support/DeniedDevice.h"
#include "support/Pty.h"

#include <QFile>
#include <QTemporaryDir>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(DeviceAccess, TheHintNamesTheGroupAndModeAndWhatHelps)
{
    const struct
    {
        const char *who;
        DeviceAccess access;
        const char *hint;
    } cases[] = {
        {"not in the group",
         {"dialout", 0660, false, false, false, false},
         "Add the user to group dialout (660)"},
        {"in the group since the login",
         {"dialout", 0660, false, false, false, true},
         "Log out and in again (dialout, 660)"},
        {"in the group, the mode denies it",
         {"dialout", 0600, false, false, true, true},
         "Mode 600 denies its group dialout"},
        {"not in the group, the mode denies it anyway",
         {"dialout", 0620, false, false, false, false},
         "Mode 620 denies its group dialout"},
        {"its owner, the mode denies the owner",
         {"dialout", 0060, false, true, true, true},
         "Mode 060 denies its owner, this user"},
        {"its owner, the mode allows",
         {"dialout", 0600, false, true, false, false},
         "Refused by the system (dialout, 600)"},
        {"in the group, the mode allows",
         {"uucp", 0660, false, false, true, true},
         "Refused by the system (uucp, 660)"},
        {"others allowed",
         {"dialout", 0666, false, false, false, false},
         "Refused by the system (dialout, 666)"},
        {"root", {"root", 0444, true, true, true, true}, "Refused even to root (root, 444)"},
        {"a group without a name",
         {"4242", 0660, false, false, false, false},
         "Add the user to group 4242 (660)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PermissionHint(c.access), QByteArray(c.hint)) << c.who;
}

TEST(DeviceAccess, IsReadFromTheDeviceAndTheProcess)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("device"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    const struct group *own = ::getgrgid(::getegid());
    ASSERT_NE(own, nullptr);
    const QByteArray ownGroup = own->gr_name;
    const QString link = dir.filePath(QStringLiteral("COM3"));
    ASSERT_TRUE(QFile::link(path, link));

    DeviceAccess access;
    ASSERT_TRUE(ReadDeviceAccess(link, access)) << "followed through the link";
    EXPECT_EQ(access.group, ownGroup);
    EXPECT_EQ(access.mode, 0640u);
    EXPECT_TRUE(access.owner);
    EXPECT_TRUE(access.sessionInGroup);
    EXPECT_EQ(access.root, ::geteuid() == 0);
    EXPECT_FALSE(ReadDeviceAccess(dir.filePath(QStringLiteral("missing")), access));
}

TEST(DeviceAccess, MayOpenTellsARefusedDeviceWithoutOpeningIt)
{
    Pty pty;
    ASSERT_TRUE(pty.isOpen());
    QTemporaryDir dir;
    EXPECT_TRUE(MayOpenDevice(pty.slavePath()));
    EXPECT_TRUE(MayOpenDevice(dir.filePath(QStringLiteral("missing")))) << "missing is not refused";
    QString whyNot;
    const QString denied = DeniedDevicePath(whyNot);
    if (denied.isEmpty()) GTEST_SKIP() << "no refused device here: " << whyNot.toStdString();
    EXPECT_FALSE(MayOpenDevice(denied));
}

} // namespace
