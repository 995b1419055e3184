// SPDX-License-Identifier: GPL-3.0-or-later
// Profiles on the real executable: two encoders driven side by side, each profile with its own settings
// folder, pseudo-terminal and command socket; the command line reaching the one named; the list of
// profiles; and each profile's own autostart entry.
#include "CommandLineFixture.h"
#include "shared/Profile.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

class Profiles : public CommandLine
{
  protected:
    void TearDown() override
    {
        endKept(second);
        CommandLine::TearDown();
    }
    static QString profileFolder(const QString &name) { return QStringLiteral("/profiles/") + name; }
    // The profile's rds.ini, connecting at start to COM `port`, with the keys `more` of "Other settings".
    void writeProfile(const QString &name, int port, const QByteArray &more = {})
    {
        ASSERT_TRUE(QDir().mkpath(home() + profileFolder(name)));
        writeBytes(homeFile(profileFolder(name).mid(1) + QStringLiteral("/rds.ini")),
                   "[Select device]\r\nCOM Port=COM " + QByteArray::number(port) +
                       "\r\nDevice=0\r\n[Other settings]\r\nAuto connect=1\r\nNo show logo=1\r\n" + more);
    }
    // The slot the profile's program opens once it runs.
    static QString slotOf(const QString &name)
    {
        SetCurrentProfile(name);
        const QString slot = LocalSlotPath("Quiven");
        SetCurrentProfile(QString());
        return slot;
    }
    std::unique_ptr<QProcess> start(const QString &name)
    {
        auto process = launch({QStringLiteral("--profile"), name});
        const QString slot = slotOf(name);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return process->state() != QProcess::Running || QFileInfo::exists(slot); }, WaitMs));
        EXPECT_EQ(process->state(), QProcess::Running);
        return process;
    }
    QJsonObject statusOf(const QString &name)
    {
        QByteArray out;
        EXPECT_EQ(
            run({QStringLiteral("--profile"), name, QStringLiteral("--status"), QStringLiteral("--json")},
                &out),
            0);
        return QJsonDocument::fromJson(out).object();
    }
    bool connectedSoon(const QString &name)
    {
        return QTest::qWaitFor([&] { return statusOf(name).value(u"connected") == QJsonValue(true); },
                               WaitMs);
    }

    Pty secondPty;
    std::unique_ptr<QProcess> second;
};

// Profile "north" has COM 3 (the fixture's pseudo-terminal), "south" COM 4 (a second one): the port folder
// is shared, the settings are not.
TEST_F(Profiles, TwoProfilesRunSideBySideAndTheCommandLineReachesTheOneNamed)
{
    writeProfile(QStringLiteral("north"), 3);
    writeProfile(QStringLiteral("south"), 4);
    linkPort();
    ASSERT_TRUE(ports.link(4, secondPty));
    quiven = start(QStringLiteral("north"));
    second = start(QStringLiteral("south"));
    ASSERT_TRUE(connectedSoon(QStringLiteral("north")));
    ASSERT_TRUE(connectedSoon(QStringLiteral("south")));
    EXPECT_TRUE(holdsPort(*quiven) && !holds(*quiven, secondPty));
    EXPECT_TRUE(holds(*second, secondPty) && !holdsPort(*second));
    pty.read(4096, 300);
    secondPty.read(4096, 300);

    EXPECT_EQ(run({QStringLiteral("--profile"), QStringLiteral("south"), QStringLiteral("--ta"),
                   QStringLiteral("on")}),
              0);
    QByteArray sent;
    EXPECT_TRUE(gathersSoon([&] { return secondPty.readAvailable(); }, sent, "TA1\r\n")) << sent.constData();
    EXPECT_EQ(statusOf(QStringLiteral("south")).value(u"ta"), QJsonValue(true));
    EXPECT_NE(statusOf(QStringLiteral("north")).value(u"ta"), QJsonValue(true));
    EXPECT_FALSE(pty.readAvailable().contains("TA")) << "nothing reaches the other encoder";
    EXPECT_EQ(run({QStringLiteral("--ta"), QStringLiteral("on")}), 1) << "the default profile is not running";

    QByteArray out;
    EXPECT_EQ(run({QStringLiteral("--profiles")}, &out), 0);
    const QList<QByteArray> lines = out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 3) << out.constData();
    EXPECT_TRUE(lines[0].startsWith("(default) ") && lines[0].endsWith(" not running")) << out.constData();
    EXPECT_TRUE(lines[1].startsWith("north ") && lines[1].contains(" running, connected to COM 3"))
        << out.constData();
    EXPECT_TRUE(lines[2].startsWith("south ") && lines[2].contains(" running, connected to COM 4"))
        << out.constData();

    terminate(*second);
    ASSERT_EQ(waitForExit(*second), 0);
    EXPECT_TRUE(readBytes(homeFile(QStringLiteral("profiles/south/rds.ini"))).contains("\r\nTA=1\r\n"));
    EXPECT_FALSE(QFileInfo::exists(homeFile(QStringLiteral("rds.ini"))))
        << "the default profile is untouched";
}

// Two profiles set up for one port: the second waits for it, told which profile has it, and takes it when
// the first lets go. (Another free port, COM 1, is there: with no port free at all the scan finds none.)
TEST_F(Profiles, TheSecondProfileOnAPortIsToldWhichProfileHasIt)
{
    writeProfile(QStringLiteral("north"), 3);
    writeProfile(QStringLiteral("south"), 3);
    linkPort();
    ASSERT_TRUE(ports.link(1, secondPty));
    quiven = start(QStringLiteral("north"));
    ASSERT_TRUE(connectedSoon(QStringLiteral("north")));
    second = start(QStringLiteral("south"));
    const QString reason = QStringLiteral("COM 3 is in use by profile north");
    QJsonObject state;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            state = statusOf(QStringLiteral("south"));
            return state.value(u"linkReason").toString() == reason;
        },
        WaitMs))
        << QJsonDocument(state).toJson().constData();
    EXPECT_NE(state.value(u"connected"), QJsonValue(true));
    QByteArray out;
    EXPECT_EQ(run({QStringLiteral("--profile"), QStringLiteral("south"), QStringLiteral("--status")}, &out),
              0);
    EXPECT_TRUE(out.contains(reason.toLatin1())) << out.constData();
    EXPECT_TRUE(holdsPort(*quiven) && !holdsPort(*second));
    EXPECT_FALSE(holds(*second, secondPty)) << "the other port is not taken instead";

    terminate(*quiven);
    ASSERT_EQ(waitForExit(*quiven), 0);
    EXPECT_TRUE(connectedSoon(QStringLiteral("south"))) << "the port is free again";
}

// A second start of a profile that runs is the single instance's second: it ends and the first stays. The
// default profile beside it is a first one.
TEST_F(Profiles, EachProfileIsASingleInstanceOfItsOwn)
{
    writeProfile(QStringLiteral("north"), 3);
    quiven = start(QStringLiteral("north"));
    auto again = launch({QStringLiteral("--profile"), QStringLiteral("north")});
    EXPECT_EQ(waitForExit(*again), 0);
    EXPECT_EQ(quiven->state(), QProcess::Running);
    second = launch();
    EXPECT_TRUE(waitUntilRunning(*second));
    EXPECT_EQ(quiven->state(), QProcess::Running);
}

TEST_F(Profiles, ABadProfileNameIsBadUsage)
{
    const QStringList cases[] = {
        {QStringLiteral("--profile"), QStringLiteral("bad!")},
        {QStringLiteral("--profile"), QStringLiteral("../x"), QStringLiteral("--status")},
        {QStringLiteral("--profile"), QStringLiteral("-x")},
        {QStringLiteral("--profile"), QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456")},
        {QStringLiteral("--profile")},
        {QStringLiteral("--profile"), QStringLiteral("a"), QStringLiteral("--profile"), QStringLiteral("b")},
    };
    for (const QStringList &arguments : cases) {
        QByteArray err;
        EXPECT_EQ(run(arguments, nullptr, &err), 2) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(err.startsWith("quiven: ") && err.contains("profile")) << err.constData();
        EXPECT_TRUE(err.contains("Usage: quiven")) << err.constData();
    }
    EXPECT_FALSE(QFileInfo::exists(homeFile(QStringLiteral("profiles")))) << "no folder is made";
}

// "Start with the system" of a profile writes its own entry, which starts that profile.
TEST_F(Profiles, TheAutostartEntryOfAProfileStartsThatProfile)
{
    writeProfile(QStringLiteral("south"), 4, "Autorun=1\r\n");
    quiven = start(QStringLiteral("south"));
    const QString entry = config() + QStringLiteral("/autostart/Quiven-profile-south.desktop");
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(entry); }, WaitMs));
    QByteArray exec;
    for (const QByteArray &line : readBytes(entry).split('\n'))
        if (line.startsWith("Exec=")) exec = line.mid(5);
    const QByteArray launcher = QFile::encodeName(QFileInfo(executable()).canonicalFilePath());
    EXPECT_EQ(exec, "\"" + launcher + "\" \"--profile\" \"south\"");
    EXPECT_FALSE(QFileInfo::exists(config() + QStringLiteral("/autostart/Quiven.desktop")));
}

} // namespace
