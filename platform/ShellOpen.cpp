// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ShellOpen.h"

#include "platform/Codepage.h"
#include "platform/ProgramFolder.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

QString existingFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() ? info.absoluteFilePath() : QString();
}

} // namespace

QString ShellOpenPath(const QByteArray &file)
{
    const QString name = FromCp1251(file.trimmed());
    if (name.isEmpty()) return QString();
    if (QDir::isAbsolutePath(name)) return existingFile(name);
    for (const QString &folder : DocumentFolders()) {
        const QString path = existingFile(folder + QLatin1Char('/') + name);
        if (!path.isEmpty()) return path;
    }
    return QString();
}

QStringList DocumentFolders()
{
    return {ProgramFolder(), ExecutableFolder(),
            QDir::cleanPath(ExecutableFolder() + QStringLiteral("/../share/doc/quiven"))};
}

bool ShellOpen(const QByteArray &file)
{
    const QString path = ShellOpenPath(file);
    return !path.isEmpty() && QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
