// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ShellOpen.h"

#include "shared/Codepage.h"
#include "shared/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

QString existingFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() ? info.absoluteFilePath() : QString();
}

// What xdg-open's exit status says, after the status itself.
QString openerStatusText(int code)
{
    switch (code) {
    case 3:
        return QStringLiteral(": no program for this file was found");
    case 4:
        return QStringLiteral(": the program for this file failed");
    default:
        return QString();
    }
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

void ShellOpen(const QString &path, const TShellOpenDone &done)
{
    const QString name = QStringLiteral("xdg-open");
    const QString opener = QStandardPaths::findExecutable(name);
    if (opener.isEmpty() || !QCoreApplication::instance()) {
        done(QStringLiteral("no %1 on the PATH (install xdg-utils)").arg(name));
        return;
    }
    auto *process = new QProcess(QCoreApplication::instance());
    process->setProgram(opener);
    process->setArguments({path});
    // Its complaints go to the program's log; the viewer it starts holds no pipe of the program's.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const auto finish = [process, done](const QString &failure) {
        process->disconnect();
        process->deleteLater();
        done(failure);
    };
    QObject::connect(process, &QProcess::finished, process, [=](int code, QProcess::ExitStatus status) {
        if (status == QProcess::CrashExit)
            finish(QStringLiteral("%1 crashed").arg(name));
        else
            finish(code == 0 ? QString()
                             : QStringLiteral("%1 ended with exit status %2%3")
                                   .arg(name)
                                   .arg(code)
                                   .arg(openerStatusText(code)));
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [=](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            finish(QStringLiteral("%1 could not be started: %2").arg(name, process->errorString()));
    });
    // Ended with the program (a viewer it started stays open): nobody is told.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, process, [process] {
        process->disconnect();
        process->kill();
        process->waitForFinished(1000);
    });
    process->start();
}
