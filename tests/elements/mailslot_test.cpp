// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiMailSlot_Client.h"
#include "elements/hiMailSlot_Server.h"
#include "shared/LocalSlot.h"
#include "support/HookedTest.h"
#include "support/ScopedRuntimeFolder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr int WaitMs = 30000;

// A fresh slot name for every slot a test makes (the runtime folder is the test's own already).
QByteArray uniqueSlotName()
{
    static int counter = 0;
    return "MailSlotTest-" + QByteArray::number(++counter);
}

// A server element whose events go to a recorder: point 0 `SlotCreated`, point 1 `MessageReceived`.
struct Slot
{
    explicit Slot(const QByteArray &name)
    {
        server.SlotName = name;
        server.onSlotCreated = Recorder::input(&events, 0);
        server.onMessageReceived = Recorder::input(&events, 1);
    }
    // The value of the `SlotCreated` fired by this call, -1 when none was fired.
    int create()
    {
        const size_t before = events.entries.size();
        TData data;
        FireEvent(Point<&THIMailSlot_Server::doCreateSlot>(&server), data);
        return events.entries.size() == before ? -1 : ToInteger(events.entries.back().value);
    }
    std::vector<QByteArray> messages() const { return events.texts(1); }
    bool waitForMessages(size_t count) const
    {
        return QTest::qWaitFor([&] { return messages().size() >= count; }, WaitMs);
    }

    Recorder events;
    THIMailSlot_Server server;
};

// Posts one message through a client element; returns its `SlotMessageSent` value.
int post(const QByteArray &name, const QByteArray &text)
{
    THIMailSlot_Client client;
    Recorder sent;
    client.SlotName = name;
    client.onSlotMessageSent = Recorder::input(&sent);
    TData data;
    SetString(data, text);
    FireEvent(Point<&THIMailSlot_Client::doSendSlotMessage>(&client), data);
    return sent.entries.size() == 1 ? ToInteger(sent.entries[0].value) : -1;
}

// A listening socket bound to `path` (system calls only), or -1.
int bindSocket(const QByteArray &path)
{
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof address.sun_path) return -1;
    memcpy(address.sun_path, path.constData(), path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
        ::listen(fd, 4) == 0)
        return fd;
    if (fd >= 0) ::close(fd);
    return -1;
}

// An owner of a slot in a child process: it takes the slot's lock and socket the way an owner does,
// waits until it is told to end, and ends without cleaning up. Only system calls after fork.
class ForeignOwner
{
  public:
    explicit ForeignOwner(const QString &slotPath)
    {
        const QByteArray path = QFile::encodeName(slotPath);
        const QByteArray lockPath = QFile::encodeName(LocalSlotLockPath(slotPath));
        int toChild[2], fromChild[2];
        if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0) return;
        m_pid = ::fork();
        if (m_pid == 0) runChild(path, lockPath, toChild, fromChild[1]);
        ::close(toChild[0]);
        ::close(fromChild[1]);
        m_toChild = toChild[1];
        char answer = 0;
        m_ready = m_pid > 0 && ::read(fromChild[0], &answer, 1) == 1 && answer == 'y';
        ::close(fromChild[0]);
    }
    ~ForeignOwner() { end(); }
    ForeignOwner(const ForeignOwner &) = delete;
    ForeignOwner &operator=(const ForeignOwner &) = delete;

    bool ready() const { return m_ready; }
    // Tells the child to end and waits until it has.
    void end()
    {
        if (m_toChild >= 0) ::close(m_toChild);
        m_toChild = -1;
        if (m_pid > 0) ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

  private:
    [[noreturn]] static void runChild(const QByteArray &path, const QByteArray &lockPath,
                                      const int toChild[2], int reply)
    {
        ::close(toChild[1]);
        const int lock = ::open(lockPath.constData(), O_RDWR | O_CREAT, 0600);
        const bool owner = lock >= 0 && ::flock(lock, LOCK_EX | LOCK_NB) == 0 && bindSocket(path) >= 0;
        const char answer = owner ? 'y' : 'n';
        [[maybe_unused]] ssize_t io = ::write(reply, &answer, 1);
        char word;
        io = ::read(toChild[0], &word, 1);
        ::_exit(0);
    }

    pid_t m_pid = -1;
    int m_toChild = -1;
    bool m_ready = false;
};

class MailSlot : public HookedTest
{
  protected:
    ScopedRuntimeFolder runtimeFolder;
    const QByteArray name = uniqueSlotName();
};
} // namespace

TEST_F(MailSlot, TheFirstLiveOwnerKeepsTheNameUntilItCloses)
{
    auto first = std::make_unique<Slot>(name);
    EXPECT_EQ(first->create(), 1);
    EXPECT_EQ(first->create(), -1) << "an open slot is not created again";

    Slot second(name);
    EXPECT_EQ(second.create(), 0);
    EXPECT_EQ(post(name, "still here"), 1);
    ASSERT_TRUE(first->waitForMessages(1));
    EXPECT_EQ(first->messages(), std::vector<QByteArray>{"still here"}) << "the failed owner left no trace";

    first.reset();
    EXPECT_FALSE(QFile::exists(LocalSlotPath(name)));
    Slot third(name);
    EXPECT_EQ(third.create(), 1);
}

TEST_F(MailSlot, MessagesArriveWholeAndUnchanged)
{
    const QByteArray oversized(THIMailSlot_Server::ReceiveBufferSize + 1, 'x');
    const QByteArray largest(THIMailSlot_Server::ReceiveBufferSize, 'y');
    const struct
    {
        const char *what;
        QByteArray text;
        bool delivered;
    } cases[] = {
        {"plain text", "hello", true},
        {"zero bytes", "", true},
        {"code page bytes and line ends", "\xC0\xE1\xE2\r\n\x01", true},
        {"as long as the receive buffer", largest, true},
        {"longer than the receive buffer", oversized, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Slot slot(uniqueSlotName());
        ASSERT_EQ(slot.create(), 1);
        EXPECT_EQ(post(slot.server.SlotName, c.text), 1);
        // A message after it shows when everything before has been handled.
        EXPECT_EQ(post(slot.server.SlotName, "next"), 1);
        ASSERT_TRUE(slot.waitForMessages(c.delivered ? 2 : 1));
        std::vector<QByteArray> expected{"next"};
        if (c.delivered) expected.insert(expected.begin(), c.text);
        EXPECT_EQ(slot.messages(), expected);
    }
}

TEST_F(MailSlot, MessagesOfSeveralClientsArriveInOrder)
{
    Slot slot(name);
    ASSERT_EQ(slot.create(), 1);
    const std::vector<QByteArray> sent{"1", "2", "", "3", "4"};
    for (const QByteArray &text : sent)
        EXPECT_EQ(post(name, text), 1);
    ASSERT_TRUE(slot.waitForMessages(sent.size()));
    EXPECT_EQ(slot.messages(), sent);
}

TEST_F(MailSlot, PostingWithoutAnOwnerReportsFailure)
{
    EXPECT_EQ(post(name, "anybody?"), 0);
}

TEST_F(MailSlot, SocketFileLeftWithoutOwnerIsReplaced)
{
    // A socket file nobody listens on any more, as a crashed owner leaves it.
    const int fd = bindSocket(QFile::encodeName(LocalSlotPath(name)));
    ASSERT_GE(fd, 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(LocalSlotPath(name)));

    Slot slot(name);
    EXPECT_EQ(slot.create(), 1);
    EXPECT_EQ(post(name, "after the crash"), 1);
    ASSERT_TRUE(slot.waitForMessages(1));
    EXPECT_EQ(slot.messages(), std::vector<QByteArray>{"after the crash"});
}

TEST_F(MailSlot, OwnerInAnotherProcessKeepsTheNameUntilItDies)
{
    ForeignOwner owner(LocalSlotPath(name));
    ASSERT_TRUE(owner.ready());

    Slot slot(name);
    EXPECT_EQ(slot.create(), 0) << "a live owner is never displaced";

    owner.end();
    EXPECT_EQ(slot.create(), 1) << "the name is free once its owner has died";
    EXPECT_EQ(post(name, "new owner"), 1);
    ASSERT_TRUE(slot.waitForMessages(1));
    EXPECT_EQ(slot.messages(), std::vector<QByteArray>{"new owner"});
}

TEST_F(MailSlot, OnlyThisUserCanReachTheSlot)
{
    Slot slot(name);
    ASSERT_EQ(slot.create(), 1);
    struct stat info = {};
    ASSERT_EQ(::stat(QFile::encodeName(LocalSlotPath(name)).constData(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_uid, ::getuid());
    EXPECT_EQ(info.st_mode & (S_IRWXG | S_IRWXO), 0u) << "group and others may not connect";
}

// A slot that cannot be made at all is no sign of another owner: nothing is fired (the program goes on
// without the slot) and the failure is logged.
TEST_F(MailSlot, ASlotThatCannotBeMadeFiresNothing)
{
    QTemporaryDir scratch;
    const QByteArray file = QFile::encodeName(scratch.filePath(QStringLiteral("file")));
    QFile(scratch.filePath(QStringLiteral("file"))).open(QIODevice::WriteOnly);
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR"), tmp = qgetenv("TMPDIR");
    const struct
    {
        const char *what;
        QByteArray runtimeFolder, temporaryFolder, slotName;
    } cases[] = {
        // The runtime folder unusable, and the fallback under the temporary folder too (as when another
        // user made it first).
        {"no private runtime folder", file, file, name},
        {"a path too long for a socket", runtime, tmp, QByteArray(200, 'n')},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        qputenv("XDG_RUNTIME_DIR", c.runtimeFolder);
        qputenv("TMPDIR", c.temporaryFolder);
        Slot slot(c.slotName);
        EXPECT_EQ(slot.create(), -1);
        qputenv("XDG_RUNTIME_DIR", runtime);
        qputenv("TMPDIR", tmp);
    }
    if (tmp.isNull()) qunsetenv("TMPDIR");
    Slot slot(name);
    EXPECT_EQ(slot.create(), 1) << "the usual folder serves again";
}
