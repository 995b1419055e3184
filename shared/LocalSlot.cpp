// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/LocalSlot.h"

#include "shared/Codepage.h"
#include "shared/Profile.h"

#include <QFile>
#include <QStandardPaths>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString sessionFolder()
{
    const QString root = qEnvironmentVariableIsSet("QUIVEN_USER_RUNTIME_ROOT")
                             ? qEnvironmentVariable("QUIVEN_USER_RUNTIME_ROOT")
                             : QStringLiteral("/run/user");
    return root + u'/' + QString::number(::getuid());
}

// Why the session's folder cannot be taken; empty when it can.
QString sessionFolderProblem(const QString &folder)
{
    struct stat info = {};
    if (::lstat(QFile::encodeName(folder).constData(), &info) != 0)
        return folder + QStringLiteral(" is not there");
    if (!S_ISDIR(info.st_mode)) return folder + QStringLiteral(" is not a folder");
    if (info.st_uid != ::getuid()) return folder + QStringLiteral(" belongs to another user");
    if ((info.st_mode & 07777) != 0700) return folder + QStringLiteral(" does not have mode 0700");
    return {};
}
} // namespace

QString UserRuntimeFolderProblem()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return {};
    return sessionFolderProblem(sessionFolder());
}

QString UserRuntimeFolder()
{
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && UserRuntimeFolderProblem().isEmpty())
        return sessionFolder();
    // $XDG_RUNTIME_DIR, or a folder of mode 0700 that Qt makes under the temporary folder; Qt checks that
    // it belongs to this user and gives nothing when it does not.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

QString LocalSlotPath(const QByteArray &slotName)
{
    return LocalSlotPathFor(slotName, CurrentProfile());
}

QString LocalSlotPathFor(const QByteArray &slotName, const QString &profile)
{
    const QString folder = UserRuntimeFolder();
    if (folder.isEmpty()) return QString();
    const QByteArray override = qgetenv("QUIVEN_SLOT_NAME");
    const QByteArray name = override.isEmpty() ? slotName : override;
    return folder + u'/' + ProfileQualifiedFor(profile, FromCp1251(name)) + u'-' +
           QString::number(::getuid());
}

QString LocalSlotLockPath(const QString &slotPath)
{
    return slotPath + QStringLiteral(".lock");
}
