// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Autostart.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

bool plainFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\0'));
}

QString entryPath(const QString &name)
{
    return AutostartFolder() + QLatin1Char('/') + name + QStringLiteral(".desktop");
}

// Quoting of one Exec argument: inside double quotes, ", `, $ and \ take a backslash.
QString quotedArgument(const QString &argument)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (QStringLiteral("\"`$\\").contains(c)) quoted += QLatin1Char('\\');
        quoted += c;
    }
    return quoted + QLatin1Char('"');
}

// The escapes of a string value; the backslash first, so that the others keep theirs.
QString stringValue(QString text)
{
    return text.replace(QStringLiteral("\\"), QStringLiteral("\\\\"))
        .replace(QStringLiteral("\n"), QStringLiteral("\\n"))
        .replace(QStringLiteral("\t"), QStringLiteral("\\t"))
        .replace(QStringLiteral("\r"), QStringLiteral("\\r"));
}

} // namespace

QString AutostartFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart");
}

QString DesktopExecValue(const QString &executable, const QStringList &arguments)
{
    QStringList quoted{quotedArgument(executable)};
    for (const QString &argument : arguments)
        quoted << quotedArgument(argument);
    // A literal "%" is doubled so that it is not taken for a field code.
    return stringValue(quoted.join(QLatin1Char(' '))).replace(QLatin1Char('%'), QStringLiteral("%%"));
}

bool WriteAutostartEntry(const QString &name, const QString &executable, const QStringList &arguments)
{
    if (!plainFileName(name) || !QDir().mkpath(AutostartFolder())) return false;
    const QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=") + stringValue(name) +
                         QStringLiteral("\nExec=") + DesktopExecValue(executable, arguments) +
                         QStringLiteral("\nTerminal=false\nX-GNOME-Autostart-enabled=true\n");
    QSaveFile file(entryPath(name));
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(text.toUtf8());
    return file.commit();
}

bool RemoveAutostartEntry(const QString &name)
{
    if (!plainFileName(name)) return true;
    QFile file(entryPath(name));
    return !file.exists() || file.remove();
}
