// SPDX-License-Identifier: GPL-3.0-or-later
// The listening end of a local message slot against clients that connect and hold on without a word.
#include "shared/LocalSocket.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {
constexpr int WaitMs = 30000;

// The socket descriptors this process holds.
int openSockets()
{
    int count = 0;
    for (const QString &fd : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::System)) {
        char target[64] = {};
        const QByteArray link = "/proc/self/fd/" + fd.toLatin1();
        if (::readlink(link.constData(), target, sizeof target - 1) > 0 &&
            qstrncmp(target, "socket:", 7) == 0)
            ++count;
    }
    return count;
}

// A client that connects without waiting and never writes; -1 when the server's queue is full.
int silentClient(const QByteArray &path)
{
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0) return fd;
    ::close(fd);
    return -1;
}

// Whether the server has closed the client's connection.
bool closedByServer(int fd)
{
    char byte;
    return ::recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
}

class LocalSocketTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(server.listen(path));
    }
    void TearDown() override
    {
        for (int fd : clients)
            ::close(fd);
    }

    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("slot"));
    std::vector<QByteArray> messages;
    LocalSocketServer server{1024, [this](const QByteArray &text) { messages.push_back(text); }};
    std::vector<int> clients;
};

} // namespace

TEST_F(LocalSocketTest, IdleClientsAreFewAndDroppedAndMessagesStillArrive)
{
    constexpr int Held = LocalSocketServer::MaxClients + 4;
    const int before = openSockets();
    for (int i = 0; i < Held; ++i) {
        const int fd = silentClient(QFile::encodeName(path));
        ASSERT_GE(fd, 0) << "the queue takes " << i + 1;
        clients.push_back(fd);
        QCoreApplication::processEvents();
    }
    // The server's side of each connection it took on is one more socket here.
    const auto taken = [&] { return openSockets() - before - Held; };
    ASSERT_TRUE(QTest::qWaitFor([&] { return taken() >= LocalSocketServer::MaxClients; }, WaitMs));
    for (int turn = 0; turn < 20; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(taken(), LocalSocketServer::MaxClients) << "the rest wait in the queue";

    // A client that says nothing is let go of after a few seconds, and a waiting one takes its place.
    const auto dropped = [&] { return std::count_if(clients.begin(), clients.end(), closedByServer); };
    EXPECT_TRUE(QTest::qWaitFor([&] { return dropped() >= LocalSocketServer::MaxClients; }, WaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return taken() == Held - dropped(); }, WaitMs));

    EXPECT_TRUE(SendLocalSocketMessage(path, "show", 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !messages.empty(); }, WaitMs));
    EXPECT_EQ(messages, std::vector<QByteArray>{"show"});
}

// A server that turns the client away at once, before it has read a byte of the request: the client
// still reads the refusal, also when it could not write its request (one far larger than the socket's
// buffers).
TEST(AskLocalSocket, TheAnswerOfAServerThatClosedFirstIsReadAllTheSame)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("commands"));
    const int listening = ListenLocalSocket(path, 4);
    ASSERT_GE(listening, 0);
    const QByteArray refusal = "{\"ok\":false,\"error\":\"too many clients\"}\n";
    const auto refuseOne = [listening, &refusal] {
        pollfd waiting{listening, POLLIN, 0};
        if (::poll(&waiting, 1, WaitMs) != 1) return;
        const int fd = ::accept(listening, nullptr, nullptr);
        if (fd < 0) return;
        [[maybe_unused]] const ssize_t sent =
            ::send(fd, refusal.constData(), size_t(refusal.size()), MSG_NOSIGNAL);
        ::close(fd);
    };
    for (const qsizetype size : {qsizetype(16), qsizetype(4 * 1024 * 1024)}) {
        SCOPED_TRACE(size);
        std::thread server(refuseOne);
        QByteArray answer;
        EXPECT_EQ(AskLocalSocket(path, QByteArray(size, 'x'), 5000, answer), LocalAnswer::Answered);
        EXPECT_EQ(answer + '\n', refusal);
        server.join();
    }
    ::close(listening);
}
