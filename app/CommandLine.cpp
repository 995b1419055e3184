// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include "app/ProfileList.h"
#include "app/StatusText.h"
#include "shared/ArgumentText.h"
#include "shared/CommandProtocol.h"
#include "shared/LocalSlot.h"
#include "shared/LocalSocket.h"
#include "shared/Profile.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;
using CommandProtocol::FieldRow;
using CommandProtocol::Fields;
using CommandProtocol::Kind;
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

// The arguments after the program's name as text; `problem` tells of one that cannot be read.
QStringList readArguments(int argc, char **argv, QString &problem)
{
    const QByteArray codeset = LocaleCodeset();
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        const ArgumentText read = ReadArgument(QByteArray(argv[i]), codeset);
        if (!read.problem.isEmpty() && problem.isEmpty())
            problem = u"the argument \""_s + QString::fromLatin1(EscapedBytes(QByteArray(argv[i]))) +
                      u"\" is "_s + read.problem;
        arguments.append(read.text);
    }
    return arguments;
}

// "on"/"off" as a JSON boolean; Undefined for anything else.
QJsonValue onOff(const QString &text)
{
    if (text == u"on") return true;
    if (text == u"off") return false;
    return QJsonValue(QJsonValue::Undefined);
}

// The value of `row` as the request takes it: a number for an integer, a boolean for a flag ("on" or
// "off"), a text otherwise; Undefined when `text` is none of its kind.
QJsonValue fieldValue(const FieldRow &row, const QString &text)
{
    if (row.kind == Kind::Integer) {
        bool ok = false;
        const int number = text.toInt(&ok);
        return ok ? QJsonValue(number) : QJsonValue(QJsonValue::Undefined);
    }
    if (row.kind == Kind::Flag) return onOff(text);
    return text;
}

// The request that sets `row` to `value`: a "send" of the field, or the field's own command.
QJsonObject fieldRequest(const FieldRow &row, const QJsonValue &value)
{
    const QString name = QLatin1String(row.name);
    if (row.command != CommandProtocol::Command::Send)
        return {{u"cmd"_s, name}, {QLatin1String(row.member), value}};
    return {{u"cmd"_s, u"send"_s}, {u"field"_s, name}, {QLatin1String(row.member), value}};
}

Parsed parseSend(const QString &field, const QString &text)
{
    Parsed parsed;
    const FieldRow *row = CommandProtocol::FindField(field, true);
    if (!row) {
        parsed.problem = u"unknown field: "_s + field;
        return parsed;
    }
    const QJsonValue value = fieldValue(*row, text);
    if (value.isUndefined()) parsed.problem = field + u": bad value: "_s + text;
    parsed.request = fieldRequest(*row, value);
    return parsed;
}

// A field's own option (--ta on, --now-playing TITLE, --page rds).
Parsed parseOption(const FieldRow &row, const QString &option, const QString &text)
{
    Parsed parsed;
    const QJsonValue value = fieldValue(row, text);
    if (value.isUndefined()) parsed.problem = option + u": on or off expected"_s;
    parsed.request = fieldRequest(row, value);
    return parsed;
}

// The row whose own option `option` is, or null.
const FieldRow *optionField(const QString &option)
{
    for (const FieldRow &row : Fields)
        if (row.option > 0 && option == u"--"_s + QLatin1String(row.name)) return &row;
    return nullptr;
}

Parsed parse(const QStringList &arguments)
{
    Parsed parsed;
    const QString option = arguments.value(0);
    const qsizetype values = arguments.size() - 1;
    const FieldRow *own = optionField(option);
    if (option == u"--status" && (values == 0 || (values == 1 && arguments[1] == u"--json"))) {
        parsed.request = {{u"cmd"_s, u"status"_s}};
        parsed.json = values == 1;
    } else if (option == u"--send" && values == 2) {
        parsed = parseSend(arguments[1], arguments[2]);
    } else if (own && values == 1) {
        parsed = parseOption(*own, option, arguments[1]);
    } else {
        parsed.problem = u"bad usage"_s;
    }
    return parsed;
}

void print(FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// How a run ends: the exit code, and what went wrong (printed after "quiven: ").
struct Outcome
{
    int code = Done;
    QString problem;
};

// Tells the desktop that `command` failed, with a notification (notify-send, when it is installed).
void notifyDesktop(const QStringList &command, const QString &problem)
{
    QProcess::startDetached(u"notify-send"_s, {u"--urgency=critical"_s, u"--app-name=Quiven"_s,
                                               u"quiven "_s + command.join(u' ') + u" failed"_s, problem});
}

// Where the command socket is, or why there is none; the message names the path tried.
QString socketPath(QString &notThere)
{
    const QString slot = LocalSlotPath("Quiven");
    const QString folderProblem = UserRuntimeFolderProblem();
    if (slot.isEmpty()) {
        notThere = u"the program is not running (no private runtime folder: "_s +
                   (folderProblem.isEmpty() ? u"XDG_RUNTIME_DIR is not usable"_s : folderProblem) + u')';
        return {};
    }
    const QString path = slot + QLatin1String(SocketSuffix);
    notThere = u"the program is not running (no command socket at "_s + path;
    if (!folderProblem.isEmpty()) notThere += u"; XDG_RUNTIME_DIR is not set and "_s + folderProblem;
    notThere += u')';
    return path;
}

Outcome ask(const Parsed &parsed)
{
    QString notThere;
    const QString path = socketPath(notThere);
    QByteArray line;
    const LocalAnswer result =
        path.isEmpty()
            ? LocalAnswer::NotListening
            : AskLocalSocket(path, QJsonDocument(parsed.request).toJson(QJsonDocument::Compact) + '\n',
                             WaitMs, line);
    if (result != LocalAnswer::Answered)
        return {NotRunning, result == LocalAnswer::NotListening ? notThere : u"the program did not answer"_s};
    const QJsonObject answer = QJsonDocument::fromJson(line).object();
    if (!answer.value(u"ok").toBool()) return {Refused, u"refused: "_s + answer.value(u"error").toString()};
    const bool queued = answer.value(u"queued").toBool();
    if (answer.contains(u"warning") && !queued)
        print(stderr, u"quiven: warning: "_s + answer.value(u"warning").toString() + u'\n');
    if (parsed.request.value(u"cmd").toString() == u"status")
        print(stdout, parsed.json ? QString::fromUtf8(line) + u'\n' : StatusText(answer));
    if (queued) return {Queued, u"queued: "_s + answer.value(u"warning").toString()};
    return {};
}

Outcome run(const QStringList &arguments)
{
    const Parsed parsed = parse(arguments);
    if (!parsed.problem.isEmpty()) return {BadUsage, parsed.problem};
    return ask(parsed);
}
} // namespace

int Run(int argc, char **argv)
{
    const ProfileName::Option profile = ProfileName::Find(argc, argv);
    if (const int refused = CheckProfileOption(profile); refused >= 0) return refused;
    if (profile.at) SetCurrentProfile(QString::fromLatin1(profile.name));
    ProfileName::Remove(argc, argv, profile);
    if (argc == 2 && !std::strcmp(argv[1], "--profiles")) {
        print(stdout, ProfileListText(WaitMs));
        return Done;
    }
    QString unreadable;
    QStringList arguments = readArguments(argc, argv, unreadable);
    // --notify first: a failure is told to the desktop as well (a desktop shortcut has no terminal).
    const bool notify = arguments.value(0) == u"--notify";
    if (notify) arguments.removeFirst();
    const Outcome outcome = unreadable.isEmpty() ? run(arguments) : Outcome{BadUsage, unreadable};
    if (outcome.code == Done) return Done;
    print(stderr, u"quiven: "_s + outcome.problem + u'\n');
    if (outcome.code == BadUsage) {
        std::fputc('\n', stderr);
        std::fputs(Usage, stderr);
    }
    if (notify) notifyDesktop(arguments, outcome.problem);
    return outcome.code;
}

} // namespace CommandLine
