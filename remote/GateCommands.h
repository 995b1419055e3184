// SPDX-License-Identifier: GPL-3.0-or-later
// Turns what the page and the API ask for into the program's commands, and the program's answers into
// replies. Only the commands the remote control offers pass (TA, TP, static PS and RT, the dynamic
// texts' switches, the now-playing title, the status); every member is rebuilt from checked values, so
// nothing else a client sends reaches the program.
#pragma once

#include "remote/HttpExchange.h"

#include <optional>

namespace GateCommands {

// A reply carrying the JSON object `object`.
GateReply Json(int status, const QJsonObject &object);
// A refusal: {"ok":false,"error":message}.
GateReply Refusal(int status, const QString &message);

// The command of the page's action `request` ({"cmd":"send","field":"ta","value":true}, {"cmd":"dps",
// "on":true}, {"cmd":"now-playing","title":"..."}); empty, with `error` set, when it is not one offered.
QJsonObject PageCommand(const QJsonObject &request, QString *error);
// The value of the field `name` in `form` ("a=1&b=x+y", a query or an x-www-form-urlencoded body), its
// "+" read as a space and its %XX as the byte XX; nullopt when there is no such field.
std::optional<QByteArray> FormValue(QByteArrayView form, QByteArrayView name);
// POST /api/ta: JSON {"on":true|false}, or a form or query "on=1|0|on|off|true|false".
QJsonObject TaCommand(const HttpCall &call, QString *error);
// The now-playing title from POST JSON {"title":...}, a form or query "title=", or a plain-text body. A
// form, query or plain text must be UTF-8: other bytes are refused, with `error` saying so.
QJsonObject NowPlayingCommand(const HttpCall &call, QString *error);

// The reply for the program's `answer`; null when the program is not running (or did not answer).
GateReply FromProgram(const QJsonObject *answer);

} // namespace GateCommands
