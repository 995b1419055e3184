// SPDX-License-Identifier: GPL-3.0-or-later
// The command socket's listening end against clients that write in pieces, write too much, come in
// crowds or stop reading.
#include "platform/CommandSocket.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
constexpr int WaitMs = 30000;

class CommandSocketTest : public ::testing::Test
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

    int connectClient()
    {
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        memcpy(address.sun_path, name.constData(), size_t(name.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        clients.push_back(fd);
        return fd;
    }
    // Writes all of `text` (serving the server meanwhile); false once the server has closed the connection.
    static bool write(int fd, const QByteArray &text)
    {
        qsizetype done = 0;
        while (done < text.size()) {
            const ssize_t count = ::send(fd, text.constData() + done, size_t(text.size() - done), MSG_NOSIGNAL);
            if (count > 0)
                done += count;
            else if (count < 0 && errno != EAGAIN && errno != EINTR)
                return false;
            else
                QTest::qWait(1);
        }
        return true;
    }
    // Reads (serving the server meanwhile) until `lines` answer lines or the end came.
    static QByteArray read(int fd, int lines)
    {
        QByteArray text;
        (void)QTest::qWaitFor(
            [&] {
                char buffer[4096];
                ssize_t count;
                while ((count = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT)) > 0)
                    text.append(buffer, count);
                return count == 0 || text.count('\n') >= lines;
            },
            WaitMs);
        return text;
    }
    static bool closedByServer(int fd)
    {
        return QTest::qWaitFor(
            [&] {
                char buffer[4096];
                ssize_t count;
                while ((count = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT)) > 0) {
                }
                return count == 0 || (count < 0 && errno == ECONNRESET);
            },
            WaitMs);
    }

    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("commands"));
    QByteArray answerSize = "small";
    CommandSocketServer server{
        [this](const QByteArray &line) {
            return answerSize == "big" ? QByteArray(256 * 1024, 'x') + '\n' : "A:" + line + '\n';
        },
        [](const QString &error) { return "E:" + error.toUtf8() + '\n'; }};
    std::vector<int> clients;
};
} // namespace

TEST_F(CommandSocketTest, OnlyTheOwnerMayConnect)
{
    struct stat info = {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(CommandSocketTest, LinesInPiecesAreAnsweredInOrderAlsoAfterTheClientClosedItsEnd)
{
    const int fd = connectClient();
    write(fd, "{\"a\"");
    QTest::qWait(50);
    char byte;
    EXPECT_LT(::recv(fd, &byte, 1, MSG_DONTWAIT), 0) << "no answer before the line ends";
    write(fd, ":1}\nsecond\nthi");
    write(fd, "rd\n");
    ::shutdown(fd, SHUT_WR);
    EXPECT_EQ(read(fd, 3), "A:{\"a\":1}\nA:second\nA:third\n");
    EXPECT_TRUE(closedByServer(fd));
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.clientCount() == 0; }, WaitMs));
}

TEST_F(CommandSocketTest, ATooLongLineIsRefusedAndSkippedAndTheConnectionGoesOn)
{
    const int fd = connectClient();
    write(fd, "before\n" + QByteArray(1024 * 1024, '{') + "\nafter\n");
    EXPECT_EQ(read(fd, 3), "A:before\nE:request line too long\nA:after\n");
    // A line of exactly the limit is still a request.
    write(fd, QByteArray(CommandSocketServer::MaxLine, 'y') + '\n');
    EXPECT_EQ(read(fd, 1), "A:" + QByteArray(CommandSocketServer::MaxLine, 'y') + '\n');
}

TEST_F(CommandSocketTest, ClientsBeyondTheLimitAreTurnedAwayAndTheOthersServed)
{
    std::vector<int> held;
    for (int i = 0; i < CommandSocketServer::MaxClients; ++i)
        held.push_back(connectClient());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.clientCount() == CommandSocketServer::MaxClients; }, WaitMs));
    const int extra = connectClient();
    EXPECT_EQ(read(extra, 1), "E:too many clients\n");
    EXPECT_TRUE(closedByServer(extra));
    for (int fd : held) {
        write(fd, "status\n");
        EXPECT_EQ(read(fd, 1), "A:status\n");
    }
}

TEST_F(CommandSocketTest, AClientThatStopsReadingIsDroppedOnceItsAnswersPileUp)
{
    answerSize = "big";
    const int fd = connectClient();
    // Never read: the answers fill the socket's buffers, then the server's queue, then it lets go.
    for (int i = 0; i < 64 && write(fd, "status\n"); ++i)
        QTest::qWait(5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.clientCount() == 0; }, WaitMs));
    answerSize = "small";
    const int next = connectClient();
    write(next, "status\n");
    EXPECT_EQ(read(next, 1), "A:status\n");
}
