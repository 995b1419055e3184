// SPDX-License-Identifier: GPL-3.0-or-later
// The owner lock of a port: where it lives for a device and a network target, a port another profile's
// instance holds (a child process here) refused with that profile's name, and a lock file left behind by
// a holder that is gone blocking nobody.
#include "platform/PortMap.h"
#include "platform/PortOwner.h"
#include "platform/SerialDevice.h"
#include "shared/Profile.h"
#include "support/Pty.h"
#include "support/ScopedRuntimeFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr int WaitMs = 15000;

// Another process holding the lock file at `path` with `content` in it, as another instance of the
// program does, until the object ends.
class LockHolder
{
  public:
    LockHolder(const QString &path, const QByteArray &content)
    {
        m_process.start(QStringLiteral("python3"), {QStringLiteral("-c"),
                                                    QStringLiteral("import fcntl, sys\n"
                                                                   "f = open(sys.argv[1], 'a+')\n"
                                                                   "fcntl.flock(f, fcntl.LOCK_EX)\n"
                                                                   "f.truncate(0)\n"
                                                                   "f.write(sys.argv[2])\n"
                                                                   "f.flush()\n"
                                                                   "print('held', flush=True)\n"
                                                                   "sys.stdin.read()\n"),
                                                    path, QString::fromLatin1(content)});
    }
    ~LockHolder()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(WaitMs)) m_process.kill();
        m_process.waitForFinished(WaitMs);
    }
    bool holds()
    {
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(WaitMs)) return false;
        return m_process.readLine() == "held\n";
    }

  private:
    QProcess m_process;
};

// This process serves profile "south", in a runtime folder of its own, with COM 7 a pseudo-terminal.
class PortOwnerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        SetCurrentProfile(QStringLiteral("south"));
        ASSERT_TRUE(ports.link(7, pty));
    }
    void TearDown() override
    {
        SetPortMap({});
        SetCurrentProfile(QString());
    }

    ScopedRuntimeFolder runtime;
    Pty pty;
    PortDir ports;
};

bool OpenInBackground(SerialDevice &device, int number)
{
    QSignalSpy finished(&device, &SerialDevice::openFinished);
    device.startOpen(number, SerialSettings());
    return finished.wait(WaitMs) && finished.at(0).at(0).toBool();
}

TEST_F(PortOwnerTest, OneLockForEachPlaceAPortLeads)
{
    const QString device = PortOwnerLockPath(pty.slavePath());
    EXPECT_TRUE(device.startsWith(runtime.path() + QStringLiteral("/quiven-port-"))) << device.toStdString();
    EXPECT_EQ(PortOwnerLockPath(PortTargetText(7)), device) << "a link leads to its device";
    EXPECT_EQ(PortOwnerLockPath(QStringLiteral("tcp://Site-B:4001")),
              PortOwnerLockPath(QStringLiteral("rfc2217://site-b:4001")));
    EXPECT_NE(PortOwnerLockPath(QStringLiteral("tcp://site-b:4001")),
              PortOwnerLockPath(QStringLiteral("tcp://site-b:4002")));
    EXPECT_NE(PortOwnerLockPath(QStringLiteral("tcp://site-b:4001")), device);
    EXPECT_EQ(PortOwnerLockPath(QStringLiteral("/dev/quiven-no-such-device")), QString());
    EXPECT_EQ(PortOwnerLockPath(QStringLiteral("not a target")), QString());
}

// The holder writes its profile's name into the lock.
TEST_F(PortOwnerTest, APortAnotherInstanceHoldsIsRefusedWithItsProfile)
{
    const QString network = QStringLiteral("tcp://127.0.0.1:9");
    SetPortMap({{8, network}});
    const QByteArray com7 = "Port busy: another program holds " + PortTargetText(7).toLatin1();
    const struct
    {
        const char *what;
        int number;
        QByteArray content;
        QByteArray reason;
    } cases[] = {
        {"a device, profile north", 7, "north\n", "COM 7 is in use by profile north"},
        {"a device, the default profile", 7, "\n", "COM 7 is in use by the default profile"},
        {"a device, this profile", 7, "south\n", com7},
        {"a device, a holder that names no profile", 7, "", com7},
        {"a network target, profile north", 8, "north\n", "COM 8 is in use by profile north"},
        {"a network target, another program", 8, "bad name!\n",
         "Port busy: another program holds " + network.toLatin1()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LockHolder holder(PortOwnerLockPath(PortTargetText(c.number)), c.content);
        ASSERT_TRUE(holder.holds());
        SerialDevice device;
        EXPECT_FALSE(OpenInBackground(device, c.number));
        EXPECT_EQ(device.failure().problem, SerialProblem::Busy);
        EXPECT_EQ(device.failure().text, c.reason);
        if (c.number == 7) {
            EXPECT_FALSE(device.open(7, SerialSettings())) << "the waiting open alike";
            EXPECT_EQ(device.failure().text, c.reason);
            EXPECT_EQ(DiagnoseSerialPort(7).text, c.reason) << "the port's problem says the same";
        }
    }
}

TEST_F(PortOwnerTest, ALockFileWhoseHolderIsGoneBlocksNobody)
{
    const QString path = PortOwnerLockPath(pty.slavePath());
    {
        LockHolder holder(path, "north\n");
        ASSERT_TRUE(holder.holds());
    }
    ASSERT_TRUE(QFileInfo::exists(path)) << "the holder ended; its file stays";
    EXPECT_EQ(PortOwnerRefusal(PortTargetText(7), "COM 7"), QByteArray());

    SerialDevice device;
    ASSERT_TRUE(OpenInBackground(device, 7));
    EXPECT_TRUE(FileLock::isHeld(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "south\n");
    device.close();
    EXPECT_FALSE(FileLock::isHeld(path)) << "a close lets go of the lock";
}

} // namespace
