// SPDX-License-Identifier: GPL-3.0-or-later
// The command protocol of the local command socket, without the socket: one request line (a JSON object)
// in, checked into a request or refused with the reason; answers built as one compact JSON line. Nothing
// here acts on the program: the command scheme does that with the checked request.
#pragma once

#include "shared/CommandFields.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <cstdint>

namespace CommandProtocol {

// The command socket's path is the single-instance slot's with this added.
inline constexpr const char *SocketSuffix = ".commands";
// The longest request line, without its "\n".
inline constexpr qsizetype MaxLine = 64 * 1024;
// The status's link reason while the link's device is simply away (the status line says that already);
// any other reason of a lost link (a device back as another one) is worth its own words.
inline constexpr const char *PlainLostReason = "the device went away; reconnecting";

struct Request
{
    Command command = Command::Status;
    // The field it sets (any command but "status").
    Field field = Field(0);
    // A field of Kind Pi, Text or Title: the text in the program's code page, and as it was given.
    QByteArray text;
    QString given;
    // The others: the number (0 or 1 for a Flag, 1 music for M/S, the page's index for a Page).
    int32_t number = 0;
    // The request's "id" member, echoed in the answer (Undefined when there was none).
    QJsonValue id = QJsonValue(QJsonValue::Undefined);
};

struct Parsed
{
    Request request;
    // Empty when the request is good; otherwise what was wrong, for the error answer.
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// FindField for a name as a request or a command line gives it.
const FieldRow *FindField(QStringView name, bool send);

// Checks one request line (without its "\n").
Parsed Parse(const QByteArray &line);

// {"ok":true, ...members} and "\n", with the id of `request` when it had one; "ok" always comes first.
QByteArray OkAnswer(const Request &request, QJsonObject members = {});
// {"ok":false,"error":...} and "\n", with `id` when it is defined; "ok" first.
QByteArray ErrorAnswer(const QString &error, const QJsonValue &id = QJsonValue(QJsonValue::Undefined));

} // namespace CommandProtocol
