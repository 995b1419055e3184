// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/Profile.h"

#include "shared/ProfileName.h"
#include "shared/ProgramFolder.h"

#include <QDir>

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
    return ProfileQualifiedFor(current(), base, joiner);
}

QString ProfileQualifiedFor(const QString &profile, const QString &base, QStringView joiner)
{
    return profile.isEmpty() ? base : base + joiner.toString() + profile;
}

QStringList NamedProfiles()
{
    QStringList names;
    const QDir folder(ProfilesFolder());
    for (const QString &name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (ProfileName::IsValid(name.toLatin1().constData())) names << name;
    return names;
}

QStringList ProfileArguments()
{
    return current().isEmpty() ? QStringList() : QStringList{QStringLiteral("--profile"), current()};
}

QByteArray ProfileTitled(const QByteArray &text)
{
    return current().isEmpty() ? text : text + " - " + current().toLatin1();
}
