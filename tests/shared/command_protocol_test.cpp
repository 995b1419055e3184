// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/CommandProtocol.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace CommandProtocol;

namespace {
QJsonObject object(const QByteArray &answer)
{
    EXPECT_TRUE(answer.endsWith('\n'));
    EXPECT_EQ(answer.count('\n'), 1);
    return QJsonDocument::fromJson(answer).object();
}
} // namespace

// Every refusal names what was wrong; the texts are part of the protocol (docs/command-protocol.md).
TEST(CommandProtocol, BadRequestsAreRefusedWithTheReason)
{
    const struct
    {
        std::string line;
        const char *error;
    } cases[] = {
        {"", "not JSON"},
        {"status", "not JSON"},
        {"{\"cmd\":\"status\"", "not JSON"},
        {"[\"status\"]", "request: expected a JSON object"},
        {"{}", "cmd: expected a string"},
        {"{\"cmd\":7}", "cmd: expected a string"},
        {"{\"cmd\":\"reboot\"}", "unknown command: reboot"},
        {"{\"cmd\":\"send\",\"value\":\"x\"}", "field: expected a string"},
        {"{\"cmd\":\"send\",\"field\":1}", "field: expected a string"},
        {"{\"cmd\":\"send\",\"field\":\"af\",\"value\":1}", "unknown field: af"},
        {"{\"cmd\":\"send\",\"field\":\"pi\",\"value\":\"XYZ\"}", "pi: 1 to 4 hex digits expected"},
        {"{\"cmd\":\"send\",\"field\":\"pi\",\"value\":\"C2011\"}", "pi: 1 to 4 hex digits expected"},
        {"{\"cmd\":\"send\",\"field\":\"pi\",\"value\":\"\"}", "pi: 1 to 4 hex digits expected"},
        {"{\"cmd\":\"send\",\"field\":\"pi\",\"value\":49665}", "value: expected a string"},
        {"{\"cmd\":\"send\",\"field\":\"ps\",\"value\":\"NINE CHAR\"}",
         "ps: at most 8 characters in the encoder's code page, not 9"},
        // Counted as the encoder gets them: "ß" takes two, a zero-width space none.
        {"{\"cmd\":\"send\",\"field\":\"ps\",\"value\":\"MA\u00dfSTABS\"}",
         "ps: at most 8 characters in the encoder's code page, not 9"},
        {"{\"cmd\":\"send\",\"field\":\"rt\",\"value\":\"" + std::string(65, 'x') + "\"}",
         "rt: at most 64 characters in the encoder's code page, not 65"},
        {"{\"cmd\":\"send\",\"field\":\"rt\",\"value\":null}", "value: expected a string"},
        {"{\"cmd\":\"send\",\"field\":\"pty\",\"value\":\"10\"}", "pty: expected an integer"},
        {"{\"cmd\":\"send\",\"field\":\"pty\",\"value\":1.5}", "pty: expected an integer"},
        {"{\"cmd\":\"send\",\"field\":\"pty\",\"value\":32}", "pty: 0 to 31 expected"},
        {"{\"cmd\":\"send\",\"field\":\"di\",\"value\":-1}", "di: 0 to 15 expected"},
        {"{\"cmd\":\"send\",\"field\":\"ta\",\"value\":1}", "value: expected a boolean"},
        {"{\"cmd\":\"send\",\"field\":\"ms\",\"value\":\"m\"}", "ms: \"M\" or \"S\" expected"},
        {"{\"cmd\":\"send\",\"field\":\"ms\",\"value\":true}", "value: expected a string"},
        {"{\"cmd\":\"dps\",\"on\":\"yes\"}", "on: expected a boolean"},
        {"{\"cmd\":\"drt\"}", "on: expected a boolean"},
        {"{\"cmd\":\"now-playing\",\"title\":[]}", "title: expected a string"},
        {"{\"cmd\":\"page\",\"name\":\"tray\"}", "unknown page: tray"},
        {"{\"cmd\":\"page\"}", "name: expected a string"},
    };
    for (const auto &c : cases) {
        const Parsed parsed = Parse(QByteArray::fromStdString(c.line));
        EXPECT_EQ(parsed.error.toStdString(), c.error) << c.line;
        const QJsonObject answer = object(ErrorAnswer(parsed.error));
        EXPECT_EQ(answer.value(QStringLiteral("ok")), QJsonValue(false));
        EXPECT_EQ(answer.value(QStringLiteral("error")).toString(), parsed.error);
    }
}

TEST(CommandProtocol, GoodRequestsCarryTheirValueAsThePageTakesIt)
{
    const struct
    {
        const char *line;
        Command command;
        // The field's name; none for "status".
        const char *field;
        QByteArray text;
        int32_t number;
    } cases[] = {
        {"{\"cmd\":\"status\"}", Command::Status, nullptr, "", 0},
        {"{\"cmd\":\"send\",\"field\":\"pi\",\"value\":\"c201\"}", Command::Send, "pi", "c201", 0},
        {"{\"cmd\":\"send\",\"field\":\"pi\",\"value\":\"7C6\"}", Command::Send, "pi", "7C6", 0},
        // UTF-8 arrives, the code page's bytes go on: "Ж" is 0xC6, "é" has no form and becomes "e".
        {"{\"cmd\":\"send\",\"field\":\"ps\",\"value\":\"\\u0416\\u00e9\"}", Command::Send, "ps",
         "\xC6"
         "e",
         0},
        {"{\"cmd\":\"send\",\"field\":\"rt\",\"value\":\"\"}", Command::Send, "rt", "", 0},
        // Eight characters for the encoder: the zero-width spaces do not count.
        {"{\"cmd\":\"send\",\"field\":\"ps\",\"value\":\"NEWS\u200b\u200bTIME\"}", Command::Send, "ps",
         "NEWSTIME", 0},
        {"{\"cmd\":\"send\",\"field\":\"pty\",\"value\":31}", Command::Send, "pty", "", 31},
        {"{\"cmd\":\"send\",\"field\":\"di\",\"value\":9.0}", Command::Send, "di", "", 9},
        {"{\"cmd\":\"send\",\"field\":\"tp\",\"value\":true}", Command::Send, "tp", "", 1},
        {"{\"cmd\":\"send\",\"field\":\"ct\",\"value\":false}", Command::Send, "ct", "", 0},
        {"{\"cmd\":\"send\",\"field\":\"ms\",\"value\":\"M\"}", Command::Send, "ms", "", 1},
        {"{\"cmd\":\"send\",\"field\":\"ms\",\"value\":\"S\"}", Command::Send, "ms", "", 0},
        {"{\"cmd\":\"drt\",\"on\":true}", Command::Drt, "drt", "", 1},
        {"{\"cmd\":\"now-playing\",\"title\":\"A - B\"}", Command::NowPlaying, "now-playing", "A - B", 0},
        {"{\"cmd\":\"page\",\"name\":\"information\"}", Command::Page, "page", "", 4},
    };
    for (const auto &c : cases) {
        const Parsed parsed = Parse(c.line);
        ASSERT_TRUE(parsed.ok()) << c.line << ": " << parsed.error.toStdString();
        EXPECT_EQ(parsed.request.command, c.command) << c.line;
        if (c.field) {
            EXPECT_STREQ(RowOf(parsed.request.field).name, c.field) << c.line;
        }
        EXPECT_EQ(parsed.request.text, c.text) << c.line;
        EXPECT_EQ(parsed.request.number, c.number) << c.line;
    }
}

TEST(CommandProtocol, AnswersEchoTheIdOfTheirRequest)
{
    for (const char *id : {"7", "\"a\"", "null", "{\"n\":[1]}"}) {
        const QByteArray line = "{\"cmd\":\"status\",\"id\":" + QByteArray(id) + "}";
        const Parsed parsed = Parse(line);
        const QJsonValue sent = QJsonDocument::fromJson("[" + QByteArray(id) + "]").array().at(0);
        EXPECT_EQ(object(OkAnswer(parsed.request, {{QStringLiteral("x"), 1}})).value(QStringLiteral("id")),
                  sent);
        const Parsed bad = Parse("{\"cmd\":\"x\",\"id\":" + QByteArray(id) + "}");
        EXPECT_EQ(object(ErrorAnswer(bad.error, bad.request.id)).value(QStringLiteral("id")), sent);
    }
    EXPECT_FALSE(object(OkAnswer(Parse("{\"cmd\":\"status\"}").request)).contains(QStringLiteral("id")));
}

TEST(CommandProtocol, EveryAnswerStartsWithOk)
{
    const Request request = Parse(R"({"cmd":"status","id":3})").request;
    EXPECT_EQ(
        OkAnswer(request, {{QStringLiteral("connected"), true}, {QStringLiteral("ps"), QStringLiteral("X")}}),
        "{\"ok\":true,\"connected\":true,\"id\":3,\"ps\":\"X\"}\n");
    EXPECT_EQ(OkAnswer(Parse(R"({"cmd":"status"})").request), "{\"ok\":true}\n");
    EXPECT_EQ(ErrorAnswer(QStringLiteral("not JSON"), 7), "{\"ok\":false,\"error\":\"not JSON\",\"id\":7}\n");
}

TEST(CommandProtocol, ATitleIsKeptAsItWasGivenBesideItsCodePageBytes)
{
    const Request request =
        Parse(R"({"cmd":"now-playing","title":"Motörhead \u2013 Ace \ud83c\udfb5"})").request;
    EXPECT_EQ(request.given, QStringLiteral(u"Motörhead – Ace 🎵"));
    EXPECT_EQ(request.text, "Motorhead \x96 Ace ");
}
