// SPDX-License-Identifier: GPL-3.0-or-later
// The command line and the command socket of the real executables used wrongly, by mistake or on
// purpose: mistyped options, a full house of clients, clients outside the desktop session, bursts of
// requests, arguments that are not text, floods of refusals, and a desktop shortcut that fails.
#include "CommandLineFixture.h"
#include "platform/CommandSocket.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <atomic>
#include <poll.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
class CommandMisuse : public CommandLine
{
  protected:
    // A copy of the launcher alone in a folder: whatever it hands on to is not there beside it.
    QString loneLauncher()
    {
        const QString copy = lone.filePath(QStringLiteral("quiven"));
        if (!QFileInfo::exists(copy)) {
            EXPECT_TRUE(QFile::copy(executable(), copy));
        }
        return copy;
    }
    // Whether the program has closed the client's connection, looking once.
    static bool closedNow(const CommandClient &client)
    {
        char byte;
        return ::recv(client.fd(), &byte, 1, MSG_DONTWAIT | MSG_PEEK) == 0;
    }

    QTemporaryDir lone;
};

// XDG_RUNTIME_DIR of this process for the life of the object.
class RuntimeFolderVariable
{
  public:
    explicit RuntimeFolderVariable(const QString &folder) : m_previous(qgetenv("XDG_RUNTIME_DIR"))
    {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
    }
    ~RuntimeFolderVariable() { qputenv("XDG_RUNTIME_DIR", m_previous); }
    RuntimeFolderVariable(const RuntimeFolderVariable &) = delete;
    RuntimeFolderVariable &operator=(const RuntimeFolderVariable &) = delete;

  private:
    QByteArray m_previous;
};
} // namespace

TEST_F(CommandMisuse, UnknownOptionsAreBadUsageAndHelpNeverStartsTheWindowProgram)
{
    // The launcher alone: an argument it hands on to the window program fails with "cannot run".
    const Launch alone{loneLauncher(), {}, true};
    const struct
    {
        QStringList arguments;
        int code;
        const char *out;
        const char *err;
    } cases[] = {
        {{"--now_playing", "x"}, 2, "", "quiven: unknown option: --now_playing\n\nUsage: quiven"},
        {{"--nowplaying", "x"}, 2, "", "quiven: unknown option: --nowplaying\n\nUsage: quiven"},
        {{"--json"}, 2, "", "quiven: unknown option: --json\n\nUsage: quiven"},
        {{"-platform", "offscreen", "--tab"}, 2, "", "quiven: unknown option: --tab"},
        {{"--"}, 2, "", "quiven: unknown option: --\n"},
        {{"--help"}, 0, "Usage: quiven", ""},
        {{"-h"}, 0, "Usage: quiven", ""},
        {{"-platform", "offscreen", "--help"}, 0, "Usage: quiven", ""},
        {{"--version"}, 0, "quiven 1.", ""},
        // Qt's own options (with one dash or two), their values and "/ih" go on to the window program.
        {{}, 1, "", "quiven: cannot run quiven-window"},
        {{"--platform", "offscreen"}, 1, "", "quiven: cannot run quiven-window"},
        {{"-qwindowtitle", "--json"}, 1, "", "quiven: cannot run quiven-window"},
        {{"-style=fusion", "/ih"}, 1, "", "quiven: cannot run quiven-window"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        QByteArray out, err;
        EXPECT_EQ(run(c.arguments, &out, &err, {}, alone), c.code) << err.constData();
        EXPECT_TRUE(out.startsWith(c.out)) << out.constData();
        EXPECT_TRUE(err.startsWith(c.err)) << err.constData();
    }
}

TEST_F(CommandMisuse, AFullHouseIsToldSoEveryTimeAndIdleClientsMakeRoom)
{
    startConnected();
    std::vector<std::unique_ptr<CommandClient>> crowd;
    // A client the program has taken on: it has been answered once.
    const auto join = [&crowd] {
        crowd.push_back(std::make_unique<CommandClient>());
        CommandClient &member = *crowd.back();
        return QTest::qWaitFor(
            [&] {
                return member.connect() && member.ask(R"({"cmd":"status"})").value(u"ok") == QJsonValue(true);
            },
            WaitMs);
    };
    // Every place is taken by a client in the middle of a request.
    for (int i = 0; i < CommandSocketServer::MaxClients; ++i) {
        ASSERT_TRUE(join());
        ASSERT_TRUE(crowd.back()->write(R"({"cmd":)"));
    }
    QTest::qWait(CommandSocketServer::EvictIdleMs + 200);
    for (int i = 0; i < 5; ++i) {
        QByteArray err;
        EXPECT_EQ(run({QStringLiteral("--status")}, nullptr, &err), 3) << err.constData();
        EXPECT_EQ(err, "quiven: refused: too many clients\n");
    }
    // Every place is taken by a client that has said nothing for a while: the one silent longest goes.
    crowd.clear();
    for (int i = 0; i < CommandSocketServer::MaxClients; ++i)
        ASSERT_TRUE(join());
    QTest::qWait(CommandSocketServer::EvictIdleMs + 200);
    QByteArray out;
    EXPECT_EQ(run({QStringLiteral("--status")}, &out), 0);
    EXPECT_TRUE(out.contains("connected to COM 3")) << out.constData();
    EXPECT_TRUE(QTest::qWaitFor([&] { return closedNow(*crowd.front()); }, WaitMs));
    EXPECT_EQ(std::count_if(crowd.begin(), crowd.end(), [](const auto &c) { return closedNow(*c); }), 1);
}

TEST_F(CommandMisuse, AClientOutsideTheDesktopSessionFindsTheProgramInItsRuntimeFolder)
{
    // The session's runtime folder, as /run/user/<uid> stands for it, and the program started in it.
    QTemporaryDir root;
    const QString session = root.filePath(QString::number(::getuid()));
    ASSERT_TRUE(QDir().mkdir(session));
    ASSERT_EQ(::chmod(QFile::encodeName(session).constData(), 0700), 0);
    const RuntimeFolderVariable variable(session);
    startConnected();
    QProcessEnvironment outside;
    outside.insert(QStringLiteral("QUIVEN_USER_RUNTIME_ROOT"), root.path());
    // cron, a system service, SSH: no XDG_RUNTIME_DIR.
    const Launch noSession{{}, {QStringLiteral("XDG_RUNTIME_DIR")}, true};
    const struct
    {
        mode_t mode;
        int code;
        QString message;
    } cases[] = {
        {0700, 0, QString()},
        {0755, 1, session + QStringLiteral(" does not have mode 0700")},
        {0, 1, session + QStringLiteral(" is not there")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        const QString hidden = session + QStringLiteral(".away");
        if (c.mode) {
            ASSERT_EQ(::chmod(QFile::encodeName(session).constData(), c.mode), 0);
        } else {
            ASSERT_TRUE(QDir().rename(session, hidden));
        }
        QByteArray out, err;
        EXPECT_EQ(run({QStringLiteral("--status")}, &out, &err, outside, noSession), c.code)
            << err.constData();
        if (c.code == 0) {
            EXPECT_TRUE(out.contains("connected to COM 3")) << out.constData();
        }
        // The message names the socket it looked for and why the session's folder was not taken.
        if (c.code == 1) {
            EXPECT_TRUE(err.contains("quiven: the program is not running (no command socket at /"))
                << err.constData();
            EXPECT_TRUE(QString::fromUtf8(err).contains(u"XDG_RUNTIME_DIR is not set and "_s + c.message))
                << err.constData();
        }
        if (!c.mode) {
            ASSERT_TRUE(QDir().rename(hidden, session));
        }
    }
    ASSERT_EQ(::chmod(QFile::encodeName(session).constData(), 0700), 0);
}

TEST_F(CommandMisuse, ABurstOfRequestsIsServedInTurnsAndAnotherClientIsAnsweredInBetween)
{
    startConnected();
    CommandClient burst, other;
    ASSERT_TRUE(burst.connect());
    ASSERT_TRUE(other.connect());
    // 3,500 status requests in one write (under 64 KiB), answered to a reader that keeps up.
    constexpr int Count = 3500;
    std::atomic<int> received{0};
    std::thread reader([&received, fd = burst.fd()] {
        char buffer[65536];
        pollfd readable{fd, POLLIN, 0};
        while (received < Count && ::poll(&readable, 1, WaitMs) == 1) {
            const ssize_t count = ::recv(fd, buffer, sizeof buffer, 0);
            if (count <= 0) return;
            received += int(std::count(buffer, buffer + count, '\n'));
        }
    });
    QByteArray requests;
    for (int i = 0; i < Count; ++i)
        requests += "{\"cmd\":\"status\"}\n";
    ASSERT_LT(requests.size(), 64 * 1024);
    ASSERT_TRUE(burst.write(requests));
    const QJsonObject answer = other.ask(R"({"cmd":"status"})");
    const int before = received;
    reader.join();
    EXPECT_EQ(answer.value(u"ok"), QJsonValue(true));
    EXPECT_LT(before, Count) << "the other client did not wait for the whole burst";
    EXPECT_EQ(received, Count) << "every request of the burst was answered";
}

TEST_F(CommandMisuse, ArgumentsThatAreNotUtf8AreRefusedWithTheReason)
{
    // "Caf\xE9", Latin-1 bytes, through a shell as a playout's script would pass them.
    const Launch shell{QStringLiteral("/bin/sh"), {}, true};
    for (const char *locale : {"C.UTF-8", "C"}) {
        SCOPED_TRACE(locale);
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("LC_ALL"), QLatin1String(locale));
        QByteArray err;
        EXPECT_EQ(run({QStringLiteral("-c"),
                       QStringLiteral("exec \"$0\" --now-playing \"$(printf 'Caf\\351')\""), executable()},
                      nullptr, &err, environment, shell),
                  2);
        EXPECT_TRUE(err.startsWith("quiven: the argument \"Caf\\xE9\" is not UTF-8, nor text in the locale's "
                                   "encoding"))
            << err.constData();
    }
}

TEST_F(CommandMisuse, AFloodOfRefusedRequestsGrowsTheLogByLittle)
{
    startConnected(Launch{{}, {}, true});
    CommandClient client;
    ASSERT_TRUE(client.connect());
    QElapsedTimer took;
    took.start();
    constexpr int Count = 2000;
    const QByteArray line = "{\"cmd\":" + QByteArray(2048, 'x') + "\n";
    QByteArray flood;
    for (int i = 0; i < Count; ++i)
        flood += line;
    ASSERT_TRUE(client.write(flood));
    for (int i = 0; i < Count; ++i) {
        ASSERT_EQ(QJsonDocument::fromJson(client.answerLine()).object().value(u"error"),
                  QJsonValue(u"not JSON"_s));
    }
    const qint64 seconds = took.elapsed() / 1000 + 1;
    terminate(*quiven);
    ASSERT_EQ(waitForExit(*quiven), 0);
    const QList<QByteArray> log = quiven->readAllStandardError().split('\n');
    quiven.reset();
    qint64 shown = 0, counted = 0;
    for (const QByteArray &entry : log) {
        if (!entry.contains("Command refused")) continue;
        EXPECT_LT(entry.size(), 300) << entry.constData();
        const qsizetype more = entry.indexOf(" more of \"not JSON\"");
        if (more < 0)
            ++shown;
        else
            counted += entry.mid(entry.indexOf(": ") + 2, more - entry.indexOf(": ") - 2).toLongLong();
    }
    EXPECT_LE(shown, seconds + 1) << "one line a second";
    EXPECT_EQ(shown + counted, Count) << "the rest is counted";
}

TEST_F(CommandMisuse, TheAnswerStartsWithOkAndATitleNobodyShowsIsWarnedOf)
{
    startConnected();
    QByteArray out, err;
    EXPECT_EQ(run({QStringLiteral("--status"), QStringLiteral("--json")}, &out), 0);
    EXPECT_TRUE(out.startsWith("{\"ok\":true,")) << out.constData();
    // No dynamic text runs: the title is kept, and the answer says that nothing goes out for it.
    EXPECT_EQ(run({QStringLiteral("--now-playing"), QStringLiteral("Artist - Title")}, nullptr, &err), 0);
    EXPECT_EQ(err, "quiven: warning: no dynamic text that is on shows the title (%NPFile%): nothing will be "
                   "sent for it\n");
    EXPECT_EQ(status().value(u"nowPlaying").toObject().value(u"title"), QJsonValue(u"Artist - Title"_s));
    // A text longer than the encoder takes, counted in its characters.
    EXPECT_EQ(
        run({QStringLiteral("--send"), QStringLiteral("ps"), QStringLiteral(u"MAßSTABS")}, nullptr, &err), 3);
    EXPECT_EQ(err, "quiven: refused: ps: at most 8 characters in the encoder's code page, not 9\n");
}

TEST_F(CommandMisuse, ADesktopShortcutThatFailsTellsTheDesk)
{
    // A notify-send that writes down what it was asked to show.
    QTemporaryDir bin;
    const QString shown = bin.filePath(QStringLiteral("shown"));
    writeBytes(bin.filePath(QStringLiteral("notify-send")),
               "#!/bin/sh\nprintf '%s|' \"$@\" > " + QFile::encodeName(shown) + ".part\nmv " +
                   QFile::encodeName(shown) + ".part " + QFile::encodeName(shown) + "\n");
    ASSERT_TRUE(QFile::setPermissions(bin.filePath(QStringLiteral("notify-send")),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcessEnvironment path;
    path.insert(QStringLiteral("PATH"), bin.path() + u':' + qEnvironmentVariable("PATH"));
    // Without --notify (a script in a terminal), nothing pops up.
    EXPECT_EQ(run({QStringLiteral("--ta"), QStringLiteral("on")}, nullptr, nullptr, path), 1);
    EXPECT_FALSE(QFileInfo::exists(shown));
    // The shortcut's line, "quiven --notify --ta on", with the program not running.
    QByteArray err;
    EXPECT_EQ(
        run({QStringLiteral("--notify"), QStringLiteral("--ta"), QStringLiteral("on")}, nullptr, &err, path),
        1);
    EXPECT_TRUE(err.startsWith("quiven: the program is not running")) << err.constData();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(shown); }, WaitMs));
    const QByteArray notification = readBytes(shown);
    EXPECT_TRUE(
        notification.startsWith("--urgency=critical|--app-name=Quiven|quiven --ta on failed|the program "
                                "is not running"))
        << notification.constData();
}
