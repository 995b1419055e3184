// SPDX-License-Identifier: GPL-3.0-or-later
// The remote control's child: a child that ends by itself is started again, after waits that double; one
// ended on purpose stays ended.
#include "elements/hiRemoteControl.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class RemoteControlChild : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        remote.FileName = m_dir.filePath("rds.ini").toUtf8();
        remote.Program = m_dir.filePath("child");
        remote.RestartDelayMs = 100;
    }
    void setEnabled(bool enabled)
    {
        write(QString::fromUtf8(remote.FileName),
              QByteArray("[Remote control]\r\nEnabled=") + (enabled ? "1" : "0") + "\r\n");
        TData none;
        remote.doApply(none, 0);
    }
    // The child notes each start, then does `then` (a shell line).
    void makeChild(const QByteArray &then)
    {
        write(remote.Program,
              "#!/bin/sh\necho started >> '" + m_dir.filePath("starts").toUtf8() + "'\n" + then + "\n");
        QFile(remote.Program).setPermissions(QFile(remote.Program).permissions() | QFileDevice::ExeOwner);
    }
    int starts() const
    {
        QFile file(m_dir.filePath("starts"));
        return file.open(QIODevice::ReadOnly) ? int(file.readAll().count('\n')) : 0;
    }

    THIRemoteControl remote;

  private:
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir m_dir;
};

TEST_F(RemoteControlChild, AChildThatEndsByItselfIsStartedAgainAfterWaitsThatDouble)
{
    // It fails at once, as quiven-remote does when its port is taken.
    makeChild("exit 3");
    setEnabled(true);
    // Started, then again after 100, 200 and 400 ms.
    EXPECT_TRUE(QTest::qWaitFor([&] { return starts() >= 4; }, 10000)) << starts();
    // The next wait is 800 ms: no new start a moment after the fourth.
    const int seen = starts();
    QTest::qWait(200);
    EXPECT_LE(starts(), seen + 1);
}

TEST_F(RemoteControlChild, AChildEndedOnPurposeIsNotStartedAgain)
{
    makeChild("exec sleep 60");
    setEnabled(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return remote.running() && starts() == 1; }, 10000));
    setEnabled(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !remote.running(); }, 10000));
    QTest::qWait(500);
    EXPECT_FALSE(remote.running());
    EXPECT_EQ(starts(), 1);
}

} // namespace
