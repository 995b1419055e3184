// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/CommandProtocol.h"

#include "shared/Codepage.h"
#include "shared/PiText.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>
#include <iterator>

namespace CommandProtocol {
namespace {

// A member's value as an integer in [low, high], or the error.
QString readInteger(const QJsonValue &value, const QString &name, int32_t low, int32_t high, int32_t &out)
{
    const double number = value.toDouble();
    if (!value.isDouble() || std::floor(number) != number)
        return name + QStringLiteral(": expected an integer");
    if (number < low || number > high) return name + QStringLiteral(": %1 to %2 expected").arg(low).arg(high);
    out = int32_t(number);
    return {};
}

QString readBoolean(const QJsonValue &value, const QString &name, int32_t &out)
{
    if (!value.isBool()) return name + QStringLiteral(": expected a boolean");
    out = value.toBool() ? 1 : 0;
    return {};
}

// A member's text in the program's code page, kept as it came in `request.given`.
QString readText(const QJsonValue &value, const QString &name, Request &request)
{
    if (!value.isString()) return name + QStringLiteral(": expected a string");
    request.given = value.toString();
    request.text = ToCp1251(request.given);
    return {};
}

// The length is counted as the encoder gets the text: in the code page, where a character it lacks may
// take two ("ß" is "ss") and an invisible one none.
QString readLimitedText(const QJsonValue &value, const FieldRow &row, Request &request)
{
    if (QString error = readText(value, QLatin1String(row.member), request); !error.isEmpty()) return error;
    if (request.text.size() > row.high)
        return QLatin1String(row.name) +
               QStringLiteral(": at most %1 characters in the encoder's code page, not %2")
                   .arg(row.high)
                   .arg(request.text.size());
    return {};
}

// The index of `name` in `names`, or -1.
template <size_t N> int indexOf(const char *const (&names)[N], const QString &name)
{
    for (size_t i = 0; i < N; ++i)
        if (name == QLatin1String(names[i])) return int(i);
    return -1;
}

// The value of the request's field, checked as its kind says.
QString readValue(Request &request, const QJsonValue &value)
{
    const FieldRow &row = RowOf(request.field);
    const QString name = QLatin1String(row.name), member = QLatin1String(row.member);
    switch (row.kind) {
    case Kind::Pi: {
        if (QString error = readText(value, member, request); !error.isEmpty()) return error;
        return PiFromText(request.text) < 0 ? name + QStringLiteral(": 1 to 4 hex digits expected")
                                            : QString();
    }
    case Kind::Text:
        return readLimitedText(value, row, request);
    case Kind::Integer:
        return readInteger(value, name, row.low, row.high, request.number);
    case Kind::Flag:
        return readBoolean(value, member, request.number);
    case Kind::MusicSpeech:
        if (!value.isString()) return member + QStringLiteral(": expected a string");
        if (value.toString() != u"M" && value.toString() != u"S")
            return name + QStringLiteral(": \"M\" or \"S\" expected");
        request.number = value.toString() == u"M" ? 1 : 0;
        return {};
    case Kind::Title:
        return readText(value, member, request);
    case Kind::Page:
        if (!value.isString()) return member + QStringLiteral(": expected a string");
        request.number = indexOf(PageNames, value.toString());
        return request.number < 0 ? QStringLiteral("unknown page: ") + value.toString() : QString();
    }
    return {};
}

// The field a "send" names in "field", or that a command of its own is; -1 with `error` set for none.
int fieldOf(const QString &command, const QJsonObject &object, QString &error)
{
    const bool send = command == u"send";
    if (send && !object.value(u"field").isString()) {
        error = QStringLiteral("field: expected a string");
        return -1;
    }
    const QString name = send ? object.value(u"field").toString() : command;
    if (const FieldRow *row = FindField(name, send)) return int(row - Fields);
    error = (send ? QStringLiteral("unknown field: ") : QStringLiteral("unknown command: ")) + name;
    return -1;
}

QString readCommand(Request &request, const QJsonObject &object)
{
    const QJsonValue command = object.value(u"cmd");
    if (!command.isString()) return QStringLiteral("cmd: expected a string");
    if (command.toString() == u"status") {
        request.command = Command::Status;
        return {};
    }
    QString error;
    const int field = fieldOf(command.toString(), object, error);
    if (field < 0) return error;
    request.field = Field(field);
    request.command = Fields[field].command;
    return readValue(request, object.value(QLatin1String(Fields[field].member)));
}

// One answer line: "ok" first (a client may tell success from the line's start), then the members.
QByteArray line(bool ok, QJsonObject members)
{
    members.remove(QStringLiteral("ok"));
    const QByteArray rest = QJsonDocument(members).toJson(QJsonDocument::Compact);
    return QByteArray(ok ? "{\"ok\":true" : "{\"ok\":false") + (members.isEmpty() ? "" : ",") + rest.mid(1) +
           '\n';
}

} // namespace

const FieldRow *FindField(QStringView name, bool send)
{
    const QByteArray utf8 = name.toUtf8();
    return FindField(std::string_view(utf8.constData(), size_t(utf8.size())), send);
}

Parsed Parse(const QByteArray &text)
{
    Parsed parsed;
    QJsonParseError problem;
    const QJsonDocument document = QJsonDocument::fromJson(text, &problem);
    if (problem.error != QJsonParseError::NoError) {
        parsed.error = QStringLiteral("not JSON");
        return parsed;
    }
    if (!document.isObject()) {
        parsed.error = QStringLiteral("request: expected a JSON object");
        return parsed;
    }
    const QJsonObject object = document.object();
    parsed.request.id = object.value(u"id");
    parsed.error = readCommand(parsed.request, object);
    return parsed;
}

QByteArray OkAnswer(const Request &request, QJsonObject members)
{
    if (!request.id.isUndefined()) members.insert(QStringLiteral("id"), request.id);
    return line(true, members);
}

QByteArray ErrorAnswer(const QString &error, const QJsonValue &id)
{
    QJsonObject members{{QStringLiteral("error"), error}};
    if (!id.isUndefined()) members.insert(QStringLiteral("id"), id);
    return line(false, members);
}

} // namespace CommandProtocol
