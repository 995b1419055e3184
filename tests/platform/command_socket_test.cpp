// SPDX-License-Identifier: GPL-3.0-or-later
// The command socket's listening end against clients that write in pieces, write too much, come in
// crowds or stop reading.
#include "platform/CommandSocket.h"
#include "support/CommandClient.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr int WaitMs = CommandClient::WaitMs;

class CommandSocketTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(server.listen(path));
    }
    CommandClient &connectClient()
    {
        clients.push_back(std::make_unique<CommandClient>());
        EXPECT_TRUE(clients.back()->connect(path));
        return *clients.back();
    }
    // The next `count` answer lines, each with its "\n".
    static QByteArray answers(CommandClient &client, int count)
    {
        QByteArray text;
        for (int i = 0; i < count; ++i)
            text += client.answerLine() + '\n';
        return text;
    }

    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("commands"));
    QByteArray answerSize = "small";
    CommandSocketServer server{[this](const QByteArray &line) {
                                   return answerSize == "big" ? QByteArray(256 * 1024, 'x') + '\n'
                                                              : "A:" + line + '\n';
                               },
                               [](const QString &error) { return "E:" + error.toUtf8() + '\n'; }};
    std::vector<std::unique_ptr<CommandClient>> clients;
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
    CommandClient &client = connectClient();
    client.write("{\"a\"");
    QTest::qWait(50);
    char byte;
    EXPECT_LT(::recv(client.fd(), &byte, 1, MSG_DONTWAIT), 0) << "no answer before the line ends";
    client.write(":1}\nsecond\nthi");
    client.write("rd\n");
    ::shutdown(client.fd(), SHUT_WR);
    EXPECT_EQ(answers(client, 3), "A:{\"a\":1}\nA:second\nA:third\n");
    EXPECT_TRUE(client.closedByPeer());
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.clientCount() == 0; }, WaitMs));
}

TEST_F(CommandSocketTest, ATooLongLineIsRefusedAndSkippedAndTheConnectionGoesOn)
{
    CommandClient &client = connectClient();
    client.write("before\n" + QByteArray(1024 * 1024, '{') + "\nafter\n");
    EXPECT_EQ(answers(client, 3), "A:before\nE:request line too long\nA:after\n");
    // A line of exactly the limit is still a request.
    client.write(QByteArray(CommandSocketServer::MaxLine, 'y') + '\n');
    EXPECT_EQ(answers(client, 1), "A:" + QByteArray(CommandSocketServer::MaxLine, 'y') + '\n');
}

TEST_F(CommandSocketTest, ClientsBeyondTheLimitAreTurnedAwayAndTheOthersServed)
{
    for (int i = 0; i < CommandSocketServer::MaxClients; ++i)
        connectClient();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return server.clientCount() == CommandSocketServer::MaxClients; }, WaitMs));
    CommandClient &extra = connectClient();
    EXPECT_EQ(answers(extra, 1), "E:too many clients\n");
    EXPECT_TRUE(extra.closedByPeer());
    clients.pop_back();
    for (const auto &client : clients) {
        client->write("status\n");
        EXPECT_EQ(answers(*client, 1), "A:status\n");
    }
}

TEST_F(CommandSocketTest, AClientThatStopsReadingIsDroppedOnceItsAnswersPileUp)
{
    answerSize = "big";
    CommandClient &client = connectClient();
    // Never read: the answers fill the socket's buffers, then the server's queue, then it lets go.
    for (int i = 0; i < 64 && client.write("status\n"); ++i)
        QTest::qWait(5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.clientCount() == 0; }, WaitMs));
    answerSize = "small";
    CommandClient &next = connectClient();
    next.write("status\n");
    EXPECT_EQ(answers(next, 1), "A:status\n");
}
