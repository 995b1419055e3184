// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/GateCommands.h"

#include "shared/CommandProtocol.h"

#include <QJsonDocument>
#include <QStringDecoder>
#include <QStringList>

using CommandProtocol::FieldRow;

namespace {
// The row of what the remote offers: a field of "send" (`send`) or a command of its own; null otherwise.
const FieldRow *Offered(const QString &name, bool send)
{
    const FieldRow *row = CommandProtocol::FindField(name, send);
    return row && row->remote > 0 ? row : nullptr;
}

// "ta, tp, ps, rt": the fields of "send" the remote offers, in its order.
QString OfferedFields()
{
    QStringList names;
    CommandProtocol::InPlaceOrder(&FieldRow::remote, [&names](const FieldRow &row) {
        if (row.command == CommandProtocol::Command::Send) names << QLatin1String(row.name);
    });
    return names.join(QStringLiteral(", "));
}

// "1", "on", "true" -> 1; "0", "off", "false" -> 0; anything else -1.
int SwitchWord(QString word)
{
    word = word.trimmed().toLower();
    if (word == QLatin1String("1") || word == QLatin1String("on") || word == QLatin1String("true")) return 1;
    if (word == QLatin1String("0") || word == QLatin1String("off") || word == QLatin1String("false"))
        return 0;
    return -1;
}

bool IsJson(const HttpCall &call)
{
    return call.header("content-type").toLower().startsWith("application/json");
}

bool IsForm(const HttpCall &call)
{
    return call.header("content-type").toLower().startsWith("application/x-www-form-urlencoded");
}

// `bytes` as UTF-8; false, with `error` set, when they are not UTF-8 (a title in another code page would
// reach the air as "?").
bool FromUtf8(QByteArrayView bytes, QString *text, QString *error)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    *text = decoder(bytes);
    if (!decoder.hasError()) return true;
    *error =
        QStringLiteral("not UTF-8: percent-encoded and plain texts must be UTF-8 (for example %C3%A9 for "
                       "\u00e9, not %E9)");
    return false;
}

// The value of `name` from a JSON body, a form body or the query, in that order of preference; undefined
// when absent or, with `error` set, unreadable.
QJsonValue Argument(const HttpCall &call, const QString &name, QString *error)
{
    if (IsJson(call)) return QJsonDocument::fromJson(call.body).object().value(name);
    const QByteArray form = IsForm(call) ? call.body : call.query.query(QUrl::FullyEncoded).toLatin1();
    const std::optional<QByteArray> value = GateCommands::FormValue(form, name.toLatin1());
    if (!value) return QJsonValue::Undefined;
    QString text;
    if (!FromUtf8(*value, &text, error)) return QJsonValue::Undefined;
    return text;
}

// The request for the offered `row` with `value`, checked as its kind says (on a refusal, `error` names
// the field of "send" or the member of a command of its own).
QJsonObject FieldCommand(const FieldRow &row, const QJsonValue &value, QString *error)
{
    const bool send = row.command == CommandProtocol::Command::Send;
    const bool flag = row.kind == CommandProtocol::Kind::Flag;
    if (flag ? !value.isBool() : !value.isString()) {
        *error = QLatin1String(send ? row.name : row.member) +
                 (flag ? QStringLiteral(": expected true or false") : QStringLiteral(": expected a string"));
        return {};
    }
    QJsonObject command{{QStringLiteral("cmd"), send ? QStringLiteral("send") : QLatin1String(row.name)},
                        {QLatin1String(row.member), value}};
    if (send) command.insert(QStringLiteral("field"), QLatin1String(row.name));
    return command;
}

QJsonObject TitleCommand(const QJsonValue &title, QString *error)
{
    return FieldCommand(CommandProtocol::RowOf(CommandProtocol::FieldNamed("now-playing")), title, error);
}
} // namespace

namespace GateCommands {

GateReply Json(int status, const QJsonObject &object)
{
    GateReply reply;
    reply.status = status;
    reply.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return reply;
}

GateReply Refusal(int status, const QString &message)
{
    return Json(status, QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("error"), message}});
}

QJsonObject PageCommand(const QJsonObject &request, QString *error)
{
    const QString cmd = request.value(QLatin1String("cmd")).toString();
    const bool send = cmd == QLatin1String("send");
    const FieldRow *row = Offered(send ? request.value(QLatin1String("field")).toString() : cmd, send);
    if (row) return FieldCommand(*row, request.value(QLatin1String(row->member)), error);
    *error = send ? QStringLiteral("field: one of ") + OfferedFields() + QStringLiteral(" expected")
                  : QStringLiteral("unknown command: ") + cmd.left(40);
    return {};
}

std::optional<QByteArray> FormValue(QByteArrayView form, QByteArrayView name)
{
    qsizetype start = 0;
    while (start <= form.size()) {
        qsizetype end = form.indexOf('&', start);
        if (end < 0) end = form.size();
        const QByteArrayView field = form.sliced(start, end - start);
        start = end + 1;
        const qsizetype equals = field.indexOf('=');
        if (field.first(equals < 0 ? field.size() : equals) != name) continue;
        QByteArray value = equals < 0 ? QByteArray() : field.sliced(equals + 1).toByteArray();
        value.replace('+', ' ');
        return QByteArray::fromPercentEncoding(value);
    }
    return std::nullopt;
}

QJsonObject TaCommand(const HttpCall &call, QString *error)
{
    const QJsonValue on = Argument(call, QStringLiteral("on"), error);
    if (!error->isEmpty()) return {};
    const int word = on.isString() ? SwitchWord(on.toString()) : -1;
    if (!on.isBool() && word < 0) {
        *error = QStringLiteral("on: expected true or false");
        return {};
    }
    return QJsonObject{{QStringLiteral("cmd"), QStringLiteral("send")},
                       {QStringLiteral("field"), "ta"},
                       {QStringLiteral("value"), on.isBool() ? on.toBool() : word == 1}};
}

QJsonObject NowPlayingCommand(const HttpCall &call, QString *error)
{
    QJsonValue title = Argument(call, QStringLiteral("title"), error);
    if (!error->isEmpty()) return {};
    if (title.isUndefined() && call.method == "POST" && !IsJson(call) && !IsForm(call)) {
        QString text;
        if (!FromUtf8(call.body, &text, error)) return {};
        title = text.trimmed();
    }
    return TitleCommand(title, error);
}

GateReply FromProgram(const QJsonObject *answer)
{
    if (!answer)
        return Json(503, QJsonObject{{QStringLiteral("ok"), false},
                                     {QStringLiteral("running"), false},
                                     {QStringLiteral("error"), QStringLiteral("program not running")}});
    // Pollers share one status answer (CommandClient): its reply is made once, not once a poller.
    static QJsonObject lastAnswer;
    static GateReply lastReply;
    if (!lastAnswer.isEmpty() && *answer == lastAnswer) return lastReply;
    QJsonObject body = *answer;
    body.remove(QStringLiteral("id"));
    body.insert(QStringLiteral("running"), true);
    lastAnswer = *answer;
    lastReply = Json(body.value(QLatin1String("ok")).toBool() ? 200 : 422, body);
    return lastReply;
}

} // namespace GateCommands
