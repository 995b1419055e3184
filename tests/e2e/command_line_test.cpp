// SPDX-License-Identifier: GPL-3.0-or-later
// The command line and the command socket of the real executable: what reaches the encoder on the
// pseudo-terminal, the page's box that follows, the exit codes, and requests that are wrong on purpose.
#include "ExecutableFixture.h"
#include "support/CommandClient.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
class CommandLine : public ExecutableFixture
{
  protected:
    void TearDown() override
    {
        endKept(quiven);
        ExecutableFixture::TearDown();
    }
    // The program connected to COM3 (model 0: commands end with "\r\n") at start.
    void startConnected()
    {
        writeSettings("[Select device]\r\nCOM Port=COM 3\r\nDevice=0\r\n[Other settings]\r\nAuto connect=1\r\n");
        linkPort();
        quiven = launch();
        ASSERT_TRUE(waitUntilRunning(*quiven));
        CommandClient client;
        ASSERT_TRUE(client.connect());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return client.ask(R"({"cmd":"status"})").value(u"connected") == QJsonValue(true); }, WaitMs));
        pty.read(4096, 300);
    }
    // Runs `quiven <arguments>` to its end; its exit code, with what it printed in `out` and `err`.
    int run(const QStringList &arguments, QByteArray *out = nullptr, QByteArray *err = nullptr)
    {
        auto process = launch(arguments, {}, Launch{{}, {}, true});
        const int code = waitForExit(*process);
        if (out) *out = process->readAllStandardOutput();
        if (err) *err = process->readAllStandardError();
        return code;
    }
    QJsonObject status()
    {
        QByteArray out;
        EXPECT_EQ(run({QStringLiteral("--status"), QStringLiteral("--json")}, &out), 0);
        return QJsonDocument::fromJson(out).object();
    }
    QByteArray sentLine()
    {
        QByteArray sent;
        EXPECT_TRUE(sentSoon(sent, "\n")) << sent.constData();
        return sent;
    }

    std::unique_ptr<QProcess> quiven;
};
} // namespace

TEST_F(CommandLine, ExitCodesSayWhatHappened)
{
    QByteArray err;
    EXPECT_EQ(run({QStringLiteral("--ta"), QStringLiteral("on")}, nullptr, &err), 1) << "not running";
    EXPECT_TRUE(err.contains("not running")) << err.constData();
    for (const QStringList &bad : {QStringList{QStringLiteral("--ta"), QStringLiteral("maybe")},
                                   QStringList{QStringLiteral("--send"), QStringLiteral("af"), QStringLiteral("1")},
                                   QStringList{QStringLiteral("--send"), QStringLiteral("pty"), QStringLiteral("ten")},
                                   QStringList{QStringLiteral("--page")},
                                   QStringList{QStringLiteral("--status"), QStringLiteral("--xml")}})
        EXPECT_EQ(run(bad), 2) << bad.join(u' ').toStdString();
    startConnected();
    EXPECT_EQ(run({QStringLiteral("--send"), QStringLiteral("pi"), QStringLiteral("XYZ")}, nullptr, &err), 3);
    EXPECT_TRUE(err.contains("pi: 4 hex digits expected")) << err.constData();
    QByteArray out;
    EXPECT_EQ(run({QStringLiteral("--status")}, &out), 0);
    EXPECT_TRUE(out.contains("connected to COM 3")) << out.constData();
}

TEST_F(CommandLine, TaOnThenOffSendsTa1AndTa0AndTheBoxFollows)
{
    startConnected();
    for (const auto &[state, sent, on] : {std::tuple{"on", "TA1\r\n", true}, std::tuple{"off", "TA0\r\n", false}}) {
        EXPECT_EQ(run({QStringLiteral("--ta"), QString::fromLatin1(state)}), 0);
        EXPECT_EQ(sentLine(), sent);
        EXPECT_EQ(status().value(u"ta"), QJsonValue(on));
    }
    terminate(*quiven);
    ASSERT_EQ(waitForExit(*quiven), 0);
    EXPECT_TRUE(settings().contains("\r\nTA=0\r\n")) << settings().constData();
}

TEST_F(CommandLine, EverySendFieldReachesTheEncoderAsThePageSendsIt)
{
    startConnected();
    const struct
    {
        const char *field;
        const char *value;
        QByteArray sent;
    } cases[] = {
        {"pi", "C201", "PI194,1\r\n"},
        {"ps", "NEWS", "PSNEWS    \n"},
        {"rt", "Morning show", "RTMorning show" + QByteArray(64 - 12, ' ') + "\r\n"},
        {"pty", "10", "PT10\r\n"},
        {"di", "5", "DI5\r\n"},
        {"tp", "on", "TP1\r\n"},
        {"ta", "on", "TA1\r\n"},
        {"ms", "M", "MS1\r\n"},
        {"ms", "S", "MS0\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(run({QStringLiteral("--send"), QString::fromLatin1(c.field), QString::fromLatin1(c.value)}), 0);
        EXPECT_EQ(sentLine(), c.sent);
    }
    // The clock time goes out with the next tick of the box's timer.
    EXPECT_EQ(run({QStringLiteral("--send"), QStringLiteral("ct"), QStringLiteral("on")}), 0);
    QByteArray sent;
    EXPECT_TRUE(sentSoon(sent, "TI")) << sent.constData();
}

TEST_F(CommandLine, BadRequestsGetTheirErrorAndTheProgramGoesOnSending)
{
    startConnected();
    CommandClient client;
    ASSERT_TRUE(client.connect());
    const struct
    {
        QByteArray request;
        const char *error;
    } cases[] = {
        {"ta on", "not JSON"},
        {R"({"cmd":"shutdown"})", "unknown command: shutdown"},
        {R"({"cmd":"send","field":"pty","value":"10"})", "pty: expected an integer"},
        {R"({"cmd":"send","field":"pi","value":"XYZ"})", "pi: 4 hex digits expected"},
        {"{\"cmd\":\"send\",\"field\":\"rt\",\"value\":\"" + QByteArray(1024 * 1024, 'x') + "\"}",
         "request line too long"},
    };
    for (const auto &c : cases) {
        const QJsonObject answer = client.ask(c.request);
        EXPECT_EQ(answer.value(u"ok"), QJsonValue(false)) << c.error;
        EXPECT_EQ(answer.value(u"error").toString().toStdString(), c.error);
    }
    // A hundred clients at once: as many as the program serves are served, the others turned away.
    std::vector<std::unique_ptr<CommandClient>> crowd(100);
    for (auto &member : crowd) {
        member = std::make_unique<CommandClient>();
        ASSERT_TRUE(member->connect());
    }
    int served = 0, refused = 0;
    for (auto &member : crowd) {
        const QJsonObject answer = member->ask(R"({"cmd":"status"})");
        served += answer.value(u"ok") == QJsonValue(true);
        refused += answer.value(u"error") == QJsonValue(u"too many clients"_qs);
    }
    EXPECT_EQ(served + refused, 100);
    EXPECT_GE(served, 31) << "the first connection holds one place";
    EXPECT_GE(refused, 100 - 32);
    crowd.clear();
    EXPECT_EQ(run({QStringLiteral("--ta"), QStringLiteral("on")}), 0);
    EXPECT_EQ(sentLine(), "TA1\r\n");
    EXPECT_EQ(client.ask(R"({"cmd":"status"})").value(u"ta"), QJsonValue(true)) << "the first client still works";
}
