// SPDX-License-Identifier: GPL-3.0-or-later
// The fields of the command socket's status that a command to the encoder sets: what the status says is
// on the air is read from the commands written, and what waits for the link from the commands kept.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace CommandProtocol {

// The status field a command sets (the field table's row with its two letters) and its value: a text
// without the padding ("ps", "rt"), the PI's four hexadecimal digits, a number ("pty", "di"), a boolean
// ("tp", "ta"), "M" or "S" ("ms"). False for the commands no field shows (DS, AF, TI, RM, SM).
bool ReadOnAirField(const QByteArray &command, QString &field, QJsonValue &value);
// The fields of commands that follow one another, each ended by its line end; a later one of a field
// wins.
QJsonObject OnAirFields(const QByteArray &commands);

} // namespace CommandProtocol
