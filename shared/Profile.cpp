// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/Profile.h"

#include "shared/ProfileName.h"

namespace {
QString &current()
{
    static QString name;
    return name;
}
} // namespace

QString CurrentProfile()
{
    return current();
}

void SetCurrentProfile(const QString &name)
{
    // Outside Latin-1 a character becomes "?", which no name holds.
    current() = ProfileName::IsValid(name.toLatin1().constData()) ? name : QString();
}

QString ProfileQualified(const QString &base, QStringView joiner)
{
    return current().isEmpty() ? base : base + joiner.toString() + current();
}

QStringList ProfileArguments()
{
    return current().isEmpty() ? QStringList() : QStringList{QStringLiteral("--profile"), current()};
}

QByteArray ProfileTitled(const QByteArray &text)
{
    return current().isEmpty() ? text : text + " - " + current().toLatin1();
}
