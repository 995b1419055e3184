// SPDX-License-Identifier: GPL-3.0-or-later
// The real executable run by a user the system refuses the encoder's device: at start, with no click, it
// says why and what to do (naming the device's group and mode), logs it once, and takes the port as soon
// as the right is granted. The program runs as the user "nobody" with the groups each case gives it (so
// the test needs root); the device is a pseudo-terminal given the group and mode of the case.
#include "ExecutableFixture.h"

#include <QDirIterator>
#include <QStandardPaths>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives `path`, and everything in it, to `uid` and `gid`.
bool giveTo(const QString &path, uid_t uid, gid_t gid)
{
    bool given = ::lchown(QFile::encodeName(path).constData(), uid, gid) == 0;
    QDirIterator entries(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext())
        given = ::lchown(QFile::encodeName(entries.next()).constData(), uid, gid) == 0 && given;
    return given;
}

QByteArray groupName(gid_t gid)
{
    const struct group *entry = ::getgrgid(gid);
    return entry ? QByteArray(entry->gr_name) : QByteArray::number(gid);
}

class PortRight : public ExecutableFixture
{
  protected:
    void SetUp() override
    {
        ExecutableFixture::SetUp();
        if (::geteuid() != 0) GTEST_SKIP() << "running the program as another user needs root";
        m_setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (m_setpriv.isEmpty()) GTEST_SKIP() << "no setpriv here";
        const struct passwd *nobody = ::getpwnam("nobody");
        const struct group *dialout = ::getgrnam("dialout");
        if (!nobody || !dialout) GTEST_SKIP() << "no user \"nobody\" or no group \"dialout\" here";
        m_uid = nobody->pw_uid;
        m_loginGroup = nobody->pw_gid;
        m_dialout = dialout->gr_gid;
        if (m_loginGroup == m_dialout) GTEST_SKIP() << "\"nobody\" logs in with the group \"dialout\" here";
        const QStringList test{QStringLiteral("test"), QStringLiteral("-x"), executable()};
        if (QProcess::execute(m_setpriv, asNobody(m_loginGroup) + test) != 0)
            GTEST_SKIP() << "\"nobody\" cannot run " << executable().toStdString()
                         << " (a closed folder above it)";
    }

    // The program as "nobody" with `gid` its only group, its folders given to it.
    std::unique_ptr<QProcess> launchAs(gid_t gid, const QString &programRuntime)
    {
        EXPECT_TRUE(giveTo(root(), m_uid, gid));
        EXPECT_TRUE(giveTo(ports.path(), m_uid, gid));
        EXPECT_TRUE(giveTo(programRuntime, m_uid, gid));
        QProcessEnvironment own;
        own.insert(QStringLiteral("HOME"), root());
        own.insert(QStringLiteral("XDG_RUNTIME_DIR"), programRuntime);
        return launch(asNobody(gid) + QStringList{executable()}, own, Launch{m_setpriv, {}, true});
    }
    // setpriv's arguments that run the program after them as "nobody" with `gid` its only group.
    QStringList asNobody(gid_t gid) const
    {
        const QString group = QString::number(gid);
        return {QStringLiteral("--reuid=") + QString::number(m_uid), QStringLiteral("--regid=") + group,
                QStringLiteral("--groups=") + group, QStringLiteral("--")};
    }
    // Gives the pseudo-terminal's device the owner root, the group `gid` and the permission bits `mode`.
    bool setDevice(gid_t gid, mode_t mode)
    {
        const QByteArray device = QFile::encodeName(pty.slavePath());
        return ::chown(device.constData(), 0, gid) == 0 && ::chmod(device.constData(), mode) == 0;
    }

    QString m_setpriv;
    uid_t m_uid = 0;
    gid_t m_loginGroup = 0;
    gid_t m_dialout = 0;
};

TEST_F(PortRight, TheReasonAndWhatToDoShowAtStartAndThePortIsTakenOnceAllowed)
{
    const QByteArray dialout = groupName(m_dialout);
    const QByteArray login = groupName(m_loginGroup);
    const struct
    {
        const char *who;
        gid_t session;  // the program's one group
        gid_t device;   // the device's group
        mode_t mode;    // and mode
        mode_t granted; // the device's mode once the right is granted
        QByteArray hint;
    } cases[] = {
        {"not in the group", m_loginGroup, m_dialout, 0660, 0666,
         "Add the user to group " + dialout + " (660)"},
        {"in the group since the login", m_dialout, m_loginGroup, 0660, 0666,
         "Log out and in again (" + login + ", 660)"},
        {"in the group that the mode denies", m_dialout, m_dialout, 0600, 0660,
         "Mode 600 denies its group " + dialout},
    };
    linkPort();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.who);
        ASSERT_TRUE(setDevice(c.device, c.mode));
        writeSettings("[Other settings]\r\nAuto connect=1\r\n");
        QTemporaryDir runtime;
        const auto quiven = launchAs(c.session, runtime.path());
        const QByteArray told =
            "Can not open COM 3: / Permission denied: " + QFile::encodeName(ports.path()) + "/COM3 / " +
            c.hint + "\n";
        QByteArray log;
        EXPECT_TRUE(loggedSoon(*quiven, log, told)) << log.constData();
        EXPECT_FALSE(holdsPort(*quiven));

        // The next rescans say nothing more; one after the right is granted takes the port, and the
        // automatic connect that waited for a port opens it.
        QTest::qWait(3500);
        ASSERT_TRUE(setDevice(c.device, c.granted));
        EXPECT_TRUE(QTest::qWaitFor([&] { return holdsPort(*quiven); }, WaitMs));
        terminate(*quiven);
        EXPECT_EQ(waitForExit(*quiven), 0);
        log += quiven->readAllStandardError();
        EXPECT_EQ(log.count("Can not open COM 3"), 1) << log.constData();
    }
}

} // namespace
