// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/ProgramFolder.h"

#include "shared/AtomicSave.h"
#include "shared/Profile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef QUIVEN_INSTALL_PREFIX
#define QUIVEN_INSTALL_PREFIX "/usr/local"
#endif

namespace {

QString ensured(const QString &folder)
{
    QDir().mkpath(folder);
    return QDir(folder).absolutePath();
}

// A relative QUIVEN_HOME names a folder below the one the program started in, also after the program
// folder has become the current folder.
QString absoluteHome(const QString &home)
{
    static QString given;
    static QString resolved;
    if (home != given) {
        given = home;
        resolved = QDir(home).absolutePath();
    }
    return resolved;
}

// The path with its links resolved when it exists, else only cleaned.
QString resolved(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QDir(path).absolutePath()) : canonical;
}

bool atOrBelow(const QString &folder, const QString &prefix)
{
    const QString top = resolved(prefix);
    return folder == top || folder.startsWith(top.endsWith(QLatin1Char('/')) ? top : top + QLatin1Char('/'));
}

// Decided once: a file that appears beside the executable later does not move the program's files.
bool executableFolderIsPortable()
{
    static const bool portable = IsPortableFolder(ExecutableFolder(), InstallPrefixes());
    return portable;
}

} // namespace

QStringList InstallPrefixes()
{
    return {QStringLiteral("/usr"), QStringLiteral(QUIVEN_INSTALL_PREFIX)};
}

bool IsPortableFolder(const QString &folder, const QStringList &installPrefixes)
{
    const QDir dir(folder);
    const bool chosen = QFileInfo(dir.filePath(QStringLiteral("rds.ini"))).isFile() ||
                        QFileInfo(dir.filePath(QString::fromLatin1(PortableMarker))).isFile();
    if (!chosen || !QFileInfo(folder).isWritable()) return false;
    if (QFileInfo::exists(dir.filePath(QStringLiteral("../share/applications/quiven.desktop")))) return false;
    const QString path = resolved(folder);
    for (const QString &prefix : installPrefixes)
        if (!prefix.isEmpty() && atOrBelow(path, prefix)) return false;
    return true;
}

// The launcher's path when the program was started through it (app/launcher.cpp), taken out of the
// environment so that the program's own children do not see it; empty otherwise.
static QString launcherPath()
{
    static const QString path = [] {
        const QString given = qEnvironmentVariable("QUIVEN_LAUNCHER");
        qunsetenv("QUIVEN_LAUNCHER");
        return QFileInfo(given).isFile() ? QFileInfo(given).absoluteFilePath() : QString();
    }();
    return path;
}

QString ExecutablePath()
{
    if (const QString launcher = launcherPath(); !launcher.isEmpty()) return launcher;
    if (QCoreApplication::instance()) return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString ExecutableFolder()
{
    return QFileInfo(ExecutablePath()).absolutePath();
}

QString DefaultProgramFolder()
{
    const QString home = qEnvironmentVariable("QUIVEN_HOME");
    if (!home.isEmpty()) return absoluteHome(home);
    if (executableFolderIsPortable()) return ExecutableFolder();
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(config + QStringLiteral("/quiven")).absolutePath();
}

QString ProfilesFolder()
{
    return DefaultProgramFolder() + QStringLiteral("/profiles");
}

QString ProfileFolder(const QString &profile)
{
    return profile.isEmpty() ? DefaultProgramFolder() : ProfilesFolder() + QLatin1Char('/') + profile;
}

QString ProgramFolder()
{
    return ensured(ProfileFolder(CurrentProfile()));
}

bool EnterProgramFolder()
{
    const QString folder = ProgramFolder();
    RemoveStaleSaves(folder);
    return QDir::setCurrent(folder);
}

QString TemporaryFolder()
{
    return QDir(QDir::tempPath()).absolutePath();
}
