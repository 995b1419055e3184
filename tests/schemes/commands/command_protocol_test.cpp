// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/commands/CommandProtocol.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace CommandProtocol;

namespace {
// Checks that an answer is exactly one line ending in a newline, then parses it. Text that is not
// a JSON object yields an empty object, so the value checks that follow then fail.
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
    // The cases pin down a fixed order of checks. The line must be JSON, then an object, then cmd
    // must be a known string; for send the field name is checked before its value, and the value's
    // type before its range or form. So a send with a value but no field reports the field, an
    // unknown field reports its name even with a numeric value, and a PI given as a number reports
    // the value's type rather than the digits. Strings are not taken as integers, numbers are not
    // taken as booleans, and "ms" is case-sensitive.
    const struct
    {
        const char *line;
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
        {"{\"cmd\":\"send\",\"field\":\"pi\",\"value\":\"XYZ\"}", "pi: 4 hex digits expected"},
        {"{\"cmd\":\"send\",\"field\":\"pi\",\"value\":\"C2011\"}", "pi: 4 hex digits expected"},
        {"{\"cmd\":\"send\",\"field\":\"pi\",\"value\":\"\"}", "pi: 4 hex digits expected"},
        {"{\"cmd\":\"send\",\"field\":\"pi\",\"value\":49665}", "value: expected a string"},
        {"{\"cmd\":\"send\",\"field\":\"ps\",\"value\":\"NINE CHAR\"}", "ps: at most 8 characters"},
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
    // Parse's error text must reach the answer unchanged, with ok false.
    for (const auto &c : cases) {
        const Parsed parsed = Parse(c.line);
        EXPECT_EQ(parsed.error.toStdString(), c.error) << c.line;
        const QJsonObject answer = object(ErrorAnswer(parsed.error));
        EXPECT_EQ(answer.value(QStringLiteral("ok")), QJsonValue(false));
        EXPECT_EQ(answer.value(QStringLiteral("error")).toString(), parsed.error);
    }
}

TEST(CommandProtocol, GoodRequestsCarryTheirValueAsThePageTakesIt)
{
    // Commands without a field leave field at Pi and number at 0, and a field that takes a number
    // or boolean leaves text empty. A whole number written as 9.0 is taken as 9, booleans become 1
    // and 0, "M" becomes 1 and "S" becomes 0. PI text keeps the case and length it came in, "7C6"
    // included.
    const struct
    {
        const char *line;
        Command command;
        Field field;
        QByteArray text;
        int32_t number;
    } cases[] = {
        {"{\"cmd\":\"status\"}", Command::Status, Field::Pi, "", 0},
        {"{\"cmd\":\"send\",\"field\":\"pi\",\"value\":\"c201\"}", Command::Send, Field::Pi, "c201", 0},
        {"{\"cmd\":\"send\",\"field\":\"pi\",\"value\":\"7C6\"}", Command::Send, Field::Pi, "7C6", 0},
        // UTF-8 arrives, the code page's bytes go on: "Ж" is 0xC6, "é" has no form and becomes "e".
        {"{\"cmd\":\"send\",\"field\":\"ps\",\"value\":\"\\u0416\\u00e9\"}", Command::Send, Field::Ps, "\xC6"
                                                                                                    "e",
         0},
        {"{\"cmd\":\"send\",\"field\":\"rt\",\"value\":\"\"}", Command::Send, Field::Rt, "", 0},
        {"{\"cmd\":\"send\",\"field\":\"pty\",\"value\":31}", Command::Send, Field::Pty, "", 31},
        {"{\"cmd\":\"send\",\"field\":\"di\",\"value\":9.0}", Command::Send, Field::Di, "", 9},
        {"{\"cmd\":\"send\",\"field\":\"tp\",\"value\":true}", Command::Send, Field::Tp, "", 1},
        {"{\"cmd\":\"send\",\"field\":\"ct\",\"value\":false}", Command::Send, Field::Ct, "", 0},
        {"{\"cmd\":\"send\",\"field\":\"ms\",\"value\":\"M\"}", Command::Send, Field::Ms, "", 1},
        {"{\"cmd\":\"send\",\"field\":\"ms\",\"value\":\"S\"}", Command::Send, Field::Ms, "", 0},
        {"{\"cmd\":\"drt\",\"on\":true}", Command::Drt, Field::Pi, "", 1},
        {"{\"cmd\":\"now-playing\",\"title\":\"A - B\"}", Command::NowPlaying, Field::Pi, "A - B", 0},
        {"{\"cmd\":\"page\",\"name\":\"information\"}", Command::Page, Field::Pi, "", 4},
    };
    for (const auto &c : cases) {
        const Parsed parsed = Parse(c.line);
        // ASSERT rather than EXPECT: once a line fails to parse, the request fields hold nothing
        // worth comparing, so the test stops there.
        ASSERT_TRUE(parsed.ok()) << c.line << ": " << parsed.error.toStdString();
        EXPECT_EQ(parsed.request.command, c.command) << c.line;
        EXPECT_EQ(parsed.request.field, c.field) << c.line;
        EXPECT_EQ(parsed.request.text, c.text) << c.line;
        EXPECT_EQ(parsed.request.number, c.number) << c.line;
    }
}

TEST(CommandProtocol, AnswersEchoTheIdOfTheirRequest)
{
    // An id of any JSON kind (number, string, null, object) is echoed as given. The expected value
    // is read as the single element of an array, so each kind, null included, comes out as a
    // QJsonValue to compare with.
    for (const char *id : {"7", "\"a\"", "null", "{\"n\":[1]}"}) {
        const QByteArray line = "{\"cmd\":\"status\",\"id\":" + QByteArray(id) + "}";
        const Parsed parsed = Parse(line);
        const QJsonValue sent = QJsonDocument::fromJson("[" + QByteArray(id) + "]").array().at(0);
        EXPECT_EQ(object(OkAnswer(parsed.request, {{QStringLiteral("x"), 1}})).value(QStringLiteral("id")), sent);
        // A refused command still carries its id in bad.request, and ErrorAnswer echoes that id.
        const Parsed bad = Parse("{\"cmd\":\"x\",\"id\":" + QByteArray(id) + "}");
        EXPECT_EQ(object(ErrorAnswer(bad.error, bad.request.id)).value(QStringLiteral("id")), sent);
    }
    // Without an id in the request the answer has no id key at all, unlike the explicit null
    // above.
    EXPECT_FALSE(object(OkAnswer(Parse("{\"cmd\":\"status\"}").request)).contains(QStringLiteral("id")));
}
