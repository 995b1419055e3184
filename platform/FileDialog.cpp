// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

QString realDialog(const QString &title, const QString &filter, const QString &folder)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, folder, filter);
}

TOpenFileFunction g_openFile = realDialog;

} // namespace

TOpenFileFunction SetOpenFileFunction(TOpenFileFunction function)
{
    const TOpenFileFunction previous = g_openFile;
    g_openFile = function ? function : realDialog;
    return previous;
}

QString AskOpenFileName(const QString &title, const QString &filter, const QString &folder)
{
    return g_openFile(title, filter, folder);
}

QString StartFolderFor(const QString &path)
{
    if (!path.trimmed().isEmpty()) {
        const QFileInfo info(path);
        const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
        if (QFileInfo(folder).isDir()) return folder;
    }
    return QDir::homePath();
}
