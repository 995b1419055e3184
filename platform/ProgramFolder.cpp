#include "platform/ProgramFolder.h"

#include "platform/AtomicSave.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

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

} // namespace

QString ExecutablePath()
{
    if (QCoreApplication::instance()) return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString ExecutableFolder()
{
    return QFileInfo(ExecutablePath()).absolutePath();
}

QString ProgramFolder()
{
    const QString home = qEnvironmentVariable("QUIVEN_HOME");
    if (!home.isEmpty()) return ensured(absoluteHome(home));
    const QString executableFolder = ExecutableFolder();
    if (QFileInfo(executableFolder).isWritable()) return executableFolder;
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return ensured(config + QStringLiteral("/quiven"));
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
