// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/CommandFields.h"
#include "shared/CommandProtocol.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

using namespace CommandProtocol;

namespace {
QString protocolText()
{
    QFile file(QStringLiteral(":/docs/command-protocol.md"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

QString request(const FieldRow &row)
{
    return row.command == Command::Send
               ? QStringLiteral("`{\"cmd\":\"send\",\"field\":\"%1\"}`").arg(row.name)
               : QStringLiteral("`{\"cmd\":\"%1\"}`").arg(row.name);
}

QString value(const FieldRow &row)
{
    switch (row.kind) {
    case Kind::Pi:
        return QStringLiteral("a string of 1 to 4 hex digits");
    case Kind::Text:
        return QStringLiteral("a string of at most %1 characters in the encoder's code page").arg(row.high);
    case Kind::Integer:
        return QStringLiteral("an integer, %1 to %2").arg(row.low).arg(row.high);
    case Kind::Flag:
        return QStringLiteral("true or false");
    case Kind::MusicSpeech:
        return QStringLiteral("`\"M\"` (music) or `\"S\"` (speech)");
    case Kind::Title:
        return QStringLiteral("a string");
    case Kind::Page: {
        QStringList names;
        for (const char *name : PageNames)
            names << QStringLiteral("`\"%1\"`").arg(name);
        return QStringLiteral("one of ") + names.join(QStringLiteral(", "));
    }
    }
    return {};
}

QString status(const FieldRow &row)
{
    if (row.shown == Shown::No) return QStringLiteral("-");
    return QStringLiteral("`\"%1\"`").arg(row.statusKey) +
           (row.shown == Shown::OnAir ? QStringLiteral(" (and in `\"pending\"`)") : QString());
}

QString option(const FieldRow &row)
{
    if (row.option == 0) return QStringLiteral("`--send %1`").arg(row.name);
    return QStringLiteral("`--%1`").arg(row.name) +
           (row.command == Command::Send ? QStringLiteral(", `--send %1`").arg(row.name) : QString());
}

// The section "## Fields" as the field table makes it.
QString fieldsSection()
{
    QString text = QStringLiteral(
        "## Fields\n\n"
        "The fields the socket sets, from the program's field table (`shared/CommandFields.h`); "
        "`CommandFields.TheProtocolDocumentListsTheFieldTable` fails until this table is the same.\n\n"
        "| Field | Request | Value (member) | Status | `quiven` | Browser remote | What it does |\n"
        "|---|---|---|---|---|---|---|\n");
    for (const FieldRow &row : Fields)
        text +=
            QStringLiteral("| %1 | %2 | %3 (`\"%4\"`) | %5 | %6 | %7 | %8 |\n")
                .arg(QLatin1String(row.name), request(row), value(row), QLatin1String(row.member),
                     status(row), option(row), row.remote > 0 ? QStringLiteral("yes") : QStringLiteral("no"),
                     QLatin1String(row.help));
    return text;
}
} // namespace

// docs/command-protocol.md's "## Fields" is the field table as fieldsSection() writes it: a new row, a
// new range or a new option shows there (the failure prints the section to paste).
TEST(CommandFields, TheProtocolDocumentListsTheFieldTable)
{
    const QString text = protocolText();
    const qsizetype start = text.indexOf(QStringLiteral("## Fields\n"));
    ASSERT_GE(start, 0) << "no \"## Fields\" in docs/command-protocol.md; it should be:\n"
                        << fieldsSection().toStdString();
    const qsizetype end = text.indexOf(QStringLiteral("\n## "), start);
    EXPECT_EQ(text.mid(start, end - start).toStdString(), fieldsSection().toStdString());
}

// Every request the document shows names a field of the table, and every field has one.
TEST(CommandFields, TheProtocolDocumentShowsARequestForEachFieldAndNoOther)
{
    const QString text = protocolText();
    QStringList shown;
    const QRegularExpression requests(QStringLiteral("\\{\"cmd\":\"([\\w-]+)\"(?:,\"field\":\"(\\w+)\")?"));
    for (const QRegularExpressionMatch &m : requests.globalMatch(text))
        if (m.captured(1) != u"status") shown << (m.captured(2).isEmpty() ? m.captured(1) : m.captured(2));
    QStringList fields;
    for (const FieldRow &row : Fields)
        fields << QLatin1String(row.name);
    for (const QString &name : shown)
        EXPECT_TRUE(fields.contains(name)) << name.toStdString() << " is no field of the table";
    for (const QString &name : fields)
        EXPECT_TRUE(shown.contains(name)) << "no request of " << name.toStdString();
}

// A row is whole: the status of a field shown names its member, a value read from the encoder's commands
// names their two letters, an option and a place in the remote are given once, and a text has its length.
TEST(CommandFields, EveryRowIsWhole)
{
    QList<int> options, remote;
    for (const FieldRow &row : Fields) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.shown != Shown::No, row.statusKey != nullptr);
        EXPECT_EQ(row.shown == Shown::OnAir, row.encoder != nullptr);
        if (row.kind == Kind::Text || row.kind == Kind::Integer) {
            EXPECT_LT(row.low, row.high);
        }
        EXPECT_NE(QByteArray(row.help), QByteArray());
        for (auto [place, places] : {std::pair{row.option, &options}, std::pair{row.remote, &remote}}) {
            if (place == 0) continue;
            EXPECT_FALSE(places->contains(place)) << "place " << place << " twice";
            *places << place;
        }
    }
}
