// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include "app/StatusText.h"
#include "platform/LocalSlot.h"
#include "platform/LocalSocket.h"
#include "schemes/commands/CommandProtocol.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <cstdio>

using namespace Qt::StringLiterals;
using CommandProtocol::FieldNames;
using CommandProtocol::SocketSuffix;

namespace CommandLine {
namespace {
constexpr int WaitMs = 5000;

struct Parsed
{
    QJsonObject request;
    bool json = false;
    QString problem;
};

QString argument(char *text)
{
    return QString::fromLocal8Bit(text);
}

// "on"/"off" as a JSON boolean; Undefined for anything else.
QJsonValue onOff(const QString &text)
{
    if (text == u"on") return true;
    if (text == u"off") return false;
    return QJsonValue(QJsonValue::Undefined);
}

bool knownField(const QString &name)
{
    for (const char *field : FieldNames)
        if (name == QLatin1String(field)) return true;
    return false;
}

// The value of "send" for `field`: a number for pty and di, a boolean for the flags, a text otherwise.
QJsonValue sendValue(const QString &field, const QString &text)
{
    if (field == u"pty" || field == u"di") {
        bool ok = false;
        const int number = text.toInt(&ok);
        return ok ? QJsonValue(number) : QJsonValue(QJsonValue::Undefined);
    }
    if (field == u"tp" || field == u"ta" || field == u"ct") return onOff(text);
    return text;
}

Parsed parseSend(const QString &field, const QString &text)
{
    Parsed parsed;
    if (!knownField(field)) {
        parsed.problem = u"unknown field: "_s + field;
        return parsed;
    }
    const QJsonValue value = sendValue(field, text);
    if (value.isUndefined()) parsed.problem = field + u": bad value: "_s + text;
    parsed.request = {{u"cmd"_s, u"send"_s}, {u"field"_s, field}, {u"value"_s, value}};
    return parsed;
}

Parsed parseSwitch(const QString &option, const QString &text)
{
    Parsed parsed;
    const QJsonValue on = onOff(text);
    if (on.isUndefined()) parsed.problem = option + u": on or off expected"_s;
    const QString name = option.mid(2);
    if (name == u"dps" || name == u"drt")
        parsed.request = {{u"cmd"_s, name}, {u"on"_s, on}};
    else
        parsed.request = {{u"cmd"_s, u"send"_s}, {u"field"_s, name}, {u"value"_s, on}};
    return parsed;
}

Parsed parse(int argc, char **argv)
{
    Parsed parsed;
    const QString option = argc > 1 ? argument(argv[1]) : QString();
    const int values = argc - 2;
    if (option == u"--status" && (values == 0 || (values == 1 && argument(argv[2]) == u"--json"))) {
        parsed.request = {{u"cmd"_s, u"status"_s}};
        parsed.json = values == 1;
    } else if (option == u"--send" && values == 2) {
        parsed = parseSend(argument(argv[2]), argument(argv[3]));
    } else if ((option == u"--ta" || option == u"--tp" || option == u"--dps" || option == u"--drt") &&
               values == 1) {
        parsed = parseSwitch(option, argument(argv[2]));
    } else if (option == u"--now-playing" && values == 1) {
        parsed.request = {{u"cmd"_s, u"now-playing"_s}, {u"title"_s, argument(argv[2])}};
    } else if (option == u"--page" && values == 1) {
        parsed.request = {{u"cmd"_s, u"page"_s}, {u"name"_s, argument(argv[2])}};
    } else {
        parsed.problem = u"bad usage"_s;
    }
    return parsed;
}

void print(FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}
} // namespace

int Run(int argc, char **argv)
{
    const Parsed parsed = parse(argc, argv);
    if (!parsed.problem.isEmpty()) {
        print(stderr, u"quiven: "_s + parsed.problem + u"\n\n"_s);
        std::fputs(Usage, stderr);
        return BadUsage;
    }
    const QString slot = LocalSlotPath("Quiven");
    QByteArray line;
    const LocalAnswer result =
        slot.isEmpty() ? LocalAnswer::NotListening
                       : AskLocalSocket(slot + QLatin1String(SocketSuffix),
                                        QJsonDocument(parsed.request).toJson(QJsonDocument::Compact) + '\n',
                                        WaitMs, line);
    if (result != LocalAnswer::Answered) {
        print(stderr, result == LocalAnswer::NotListening ? u"quiven: the program is not running\n"_s
                                                          : u"quiven: the program did not answer\n"_s);
        return NotRunning;
    }
    const QJsonObject answer = QJsonDocument::fromJson(line).object();
    if (!answer.value(u"ok").toBool()) {
        print(stderr, u"quiven: refused: "_s + answer.value(u"error").toString() + u'\n');
        return Refused;
    }
    const bool queued = answer.value(u"queued").toBool();
    if (answer.contains(u"warning"))
        print(stderr, (queued ? u"quiven: queued: "_s : u"quiven: warning: "_s) +
                          answer.value(u"warning").toString() + u'\n');
    if (parsed.request.value(u"cmd").toString() == u"status")
        print(stdout, parsed.json ? QString::fromUtf8(line) + u'\n' : StatusText(answer));
    return queued ? Queued : Done;
}

} // namespace CommandLine
