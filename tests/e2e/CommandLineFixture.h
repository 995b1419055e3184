// SPDX-License-Identifier: GPL-3.0-or-later
// The real executable driven by its command line: the program started connected to the pseudo-terminal,
// and `quiven <options>` run to its end.
#pragma once

#include "ExecutableFixture.h"
#include "support/CommandClient.h"

#include <QJsonDocument>
#include <QJsonObject>

class CommandLine : public ExecutableFixture
{
  protected:
    void TearDown() override
    {
        endKept(quiven);
        ExecutableFixture::TearDown();
    }
    // The program connected to COM3 at start, with model `device` (model 0: commands end with "\r\n"), the
    // keys `otherKeys` of "Other settings" and the sections of rds.ini in `more`.
    void startConnected(const Launch &how = {}, int device = 0, const QByteArray &more = {},
                        const QByteArray &otherKeys = {})
    {
        writeSettings("[Select device]\r\nCOM Port=COM 3\r\nDevice=" + QByteArray::number(device) +
                      "\r\n[Other settings]\r\nAuto connect=1\r\n" + otherKeys + more);
        linkPort();
        quiven = launch({}, {}, how);
        ASSERT_TRUE(waitUntilRunning(*quiven));
        CommandClient client;
        ASSERT_TRUE(client.connect());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return client.ask(R"({"cmd":"status"})").value(u"connected") == QJsonValue(true); },
            WaitMs));
        pty.read(4096, 300);
    }
    // Runs `quiven <arguments>` to its end; its exit code, with what it printed in `out` and `err`.
    int run(const QStringList &arguments, QByteArray *out = nullptr, QByteArray *err = nullptr,
            const QProcessEnvironment &environment = {}, Launch how = {})
    {
        how.keepLog = true;
        auto process = launch(arguments, environment, how);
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
    // `quiven --send FIELD VALUE` for each field of the RDS page: the encoder gets the line the page sends.
    void expectEverySendFieldArrives()
    {
        const struct
        {
            const char *field;
            const char *value;
            QByteArray sent;
        } cases[] = {
            {"pi", "C201", "PI194,1\r\n"},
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
            EXPECT_EQ(
                run({QStringLiteral("--send"), QString::fromLatin1(c.field), QString::fromLatin1(c.value)}),
                0);
            EXPECT_EQ(sentLine(), c.sent);
        }
    }

    std::unique_ptr<QProcess> quiven;
};
