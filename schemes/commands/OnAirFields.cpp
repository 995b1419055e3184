// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/commands/OnAirFields.h"

#include "shared/Codepage.h"
#include "shared/CommandFields.h"

#include <QList>

namespace CommandProtocol {
namespace {

// The command's argument: what follows its two-letter name, without the line end.
QByteArray argument(const QByteArray &command)
{
    QByteArray text = command.mid(2);
    while (text.endsWith('\n') || text.endsWith('\r'))
        text.chop(1);
    return text;
}

QString piDigits(const QByteArray &text)
{
    const QList<QByteArray> bytes = text.split(',');
    if (bytes.size() != 2) return {};
    return QStringLiteral("%1%2")
        .arg(bytes[0].toInt() & 0xFF, 2, 16, QLatin1Char('0'))
        .arg(bytes[1].toInt() & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

} // namespace

bool ReadOnAirField(const QByteArray &command, QString &field, QJsonValue &value)
{
    const QByteArray name = command.left(2);
    const QByteArray text = argument(command);
    for (const FieldRow &row : Fields) {
        if (row.shown != Shown::OnAir || name != row.encoder) continue;
        field = QLatin1String(row.statusKey);
        switch (row.kind) {
        case Kind::Pi:
            value = piDigits(text);
            break;
        case Kind::Integer:
            value = text.toInt();
            break;
        case Kind::Flag:
            value = text == "1";
            break;
        case Kind::MusicSpeech:
            value = text == "1" ? QStringLiteral("M") : QStringLiteral("S");
            break;
        default:
            value = FromCp1251(text.trimmed());
        }
        return true;
    }
    return false;
}

QJsonObject OnAirFields(const QByteArray &commands)
{
    QJsonObject fields;
    qsizetype start = 0;
    while (start < commands.size()) {
        qsizetype end = commands.indexOf('\n', start);
        end = end < 0 ? commands.size() : end + 1;
        QString field;
        QJsonValue value;
        if (ReadOnAirField(commands.mid(start, end - start), field, value)) fields.insert(field, value);
        start = end;
    }
    return fields;
}

} // namespace CommandProtocol
