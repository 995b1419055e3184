// SPDX-License-Identifier: GPL-3.0-or-later
// The command socket's listening end against clients that write in pieces, write too much, come in
// crowds or stop reading.
#include "platform/CommandSocket.h"
#include "support/CommandClient.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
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
    // Each line's turn of the event loop (see turns below), in the order the lines were answered.
    std::vector<std::pair<QByteArray, int>> answered;
    std::chrono::microseconds work{0};
    int turns = 0;
    CommandSocketServer server{[this](const QByteArray &line) {
                                   answered.emplace_back(line, turns);
                                   std::this_thread::sleep_for(work);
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
    // Every place is taken by a client in the middle of a request: none may be closed for room.
    for (int i = 0; i < CommandSocketServer::MaxClients; ++i)
        connectClient().write("{\"cmd\":");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return server.clientCount() == CommandSocketServer::MaxClients; }, WaitMs));
    QTest::qWait(CommandSocketServer::EvictIdleMs + 100);
    CommandClient &extra = connectClient();
    EXPECT_EQ(answers(extra, 1), "E:too many clients\n");
    EXPECT_TRUE(extra.closedByPeer());
    clients.pop_back();
    for (const auto &client : clients) {
        client->write("status\n");
        EXPECT_EQ(answers(*client, 1), "A:{\"cmd\":status\n");
    }
}

TEST_F(CommandSocketTest, WhenAllPlacesAreTakenTheClientIdleLongestMakesRoom)
{
    for (int i = 0; i < CommandSocketServer::MaxClients; ++i)
        connectClient();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return server.clientCount() == CommandSocketServer::MaxClients; }, WaitMs));
    // The first of them has asked something since: the second has waited longest.
    clients.front()->write("status\n");
    EXPECT_EQ(answers(*clients.front(), 1), "A:status\n");
    QTest::qWait(CommandSocketServer::EvictIdleMs + 100);
    clients.front()->write("status\n");
    EXPECT_EQ(answers(*clients.front(), 1), "A:status\n");
    CommandClient &extra = connectClient();
    extra.write("newcomer\n");
    EXPECT_EQ(answers(extra, 1), "A:newcomer\n");
    EXPECT_TRUE(clients[1]->closedByPeer());
    EXPECT_EQ(server.clientCount(), CommandSocketServer::MaxClients);
    clients[2]->write("still here\n");
    EXPECT_EQ(answers(*clients[2], 1), "A:still here\n");
}

TEST_F(CommandSocketTest, ClientsThatHungUpMakeRoomAtOnce)
{
    for (int i = 0; i < CommandSocketServer::MaxClients; ++i) {
        CommandClient &client = connectClient();
        client.write("status\n");
        EXPECT_EQ(answers(client, 1), "A:status\n");
    }
    // Every one of them leaves, and a new client comes before the loop has read their ends.
    clients.clear();
    CommandClient &extra = connectClient();
    extra.write("newcomer\n");
    EXPECT_EQ(answers(extra, 1), "A:newcomer\n");
}

TEST_F(CommandSocketTest, ClientsWithoutARequestForTheIdleLimitAreClosed)
{
    server.setIdleLimit(2000);
    CommandClient &silent = connectClient();
    CommandClient &halfway = connectClient();
    halfway.write("{\"cmd\":\"sta");
    CommandClient &busy = connectClient();
    int asked = 0;
    // The busy client asks every 200 ms, far more often than the limit, until the others are gone.
    const auto closed = [](CommandClient &client) {
        char byte;
        return ::recv(client.fd(), &byte, 1, MSG_DONTWAIT) == 0;
    };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            busy.write("status\n");
            EXPECT_EQ(answers(busy, 1), "A:status\n");
            ++asked;
            QTest::qWait(200);
            return closed(silent) && closed(halfway);
        },
        WaitMs));
    EXPECT_GE(asked, 5);
    busy.write("status\n");
    EXPECT_EQ(answers(busy, 1), "A:status\n");
    EXPECT_EQ(server.clientCount(), 1);
}

TEST_F(CommandSocketTest, ABurstIsServedOverSeveralTurnsWithOtherClientsInBetween)
{
    // A request that costs 50 us: 3,000 of them are far more than one turn may take.
    work = std::chrono::microseconds(50);
    QTimer loop;
    loop.setInterval(0);
    QObject::connect(&loop, &QTimer::timeout, [this] { ++turns; });
    loop.start();
    CommandClient &burst = connectClient();
    CommandClient &other = connectClient();
    QByteArray lines;
    for (int i = 0; i < 3000; ++i)
        lines += "b" + QByteArray::number(i) + '\n';
    ASSERT_TRUE(burst.write(lines));
    other.write("other\n");
    EXPECT_EQ(answers(other, 1), "A:other\n");
    for (int i = 0; i < 3000; ++i)
        ASSERT_EQ(burst.answerLine(), "A:b" + QByteArray::number(i)) << "in order";
    const auto first =
        std::find_if(answered.begin(), answered.end(), [](const auto &a) { return a.first == "b0"; });
    const auto last =
        std::find_if(answered.begin(), answered.end(), [](const auto &a) { return a.first == "b2999"; });
    const auto between =
        std::find_if(answered.begin(), answered.end(), [](const auto &a) { return a.first == "other"; });
    ASSERT_NE(last, answered.end());
    EXPECT_LT(between, last) << "the other client waits for no more than a turn";
    EXPECT_GE(last->second - first->second, 3000 * 50 / 1000 / CommandSocketServer::TurnBudgetMs / 2)
        << "the burst took many turns";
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
