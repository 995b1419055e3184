// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PortSettings.h"

#include "platform/PortIdentity.h"
#include "platform/PortMap.h"
#include "shared/Codepage.h"
#include "shared/SettingsFile.h"

namespace {

constexpr int MaxIdentityLength = 256;

QByteArray mapKey(int number)
{
    return "COM" + QByteArray::number(number);
}

QByteArray identityKey(int number)
{
    return mapKey(number) + " identity";
}

QString identityProblem(const QString &identity)
{
    if (identity.size() > MaxIdentityLength)
        return QStringLiteral("longer than %1 characters").arg(MaxIdentityLength);
    for (const QChar c : identity)
        if (c.category() == QChar::Other_Control) return QStringLiteral("holds a control character");
    return QString();
}

// Reads one key of every port number into `into`; a value `problemOf` refuses goes to `problems`.
void readKeys(const SettingsFile &file, const char *section, QByteArray (*keyOf)(int),
              QString (*problemOf)(const QString &), QMap<int, QString> &into, QStringList &problems)
{
    for (int number = FirstPortNumber; number <= LastPortNumber; ++number) {
        const QByteArray key = keyOf(number);
        const QString value = FromCp1251(file.readText(section, key)).trimmed();
        if (value.isEmpty()) continue;
        const QString problem = problemOf(value);
        if (problem.isEmpty())
            into.insert(number, value);
        else
            problems << QStringLiteral("[%1] %2: %3; left out")
                            .arg(QLatin1String(section), FromCp1251(key), problem);
    }
}

// Writes one key of every port number from `values`; a key they lack is removed unless its value is one
// `problemOf` refuses (a mistake in the file stays for a person to see and mend).
bool writeKeys(const SettingsFile &file, const char *section, QByteArray (*keyOf)(int),
               QString (*problemOf)(const QString &), const QMap<int, QString> &values)
{
    bool written = true;
    for (int number = FirstPortNumber; number <= LastPortNumber; ++number) {
        const QByteArray key = keyOf(number);
        const QString value = values.value(number);
        if (!value.isEmpty()) {
            written &= file.write(section, key, ToCp1251(value));
            continue;
        }
        const QString stored = FromCp1251(file.readText(section, key)).trimmed();
        if (!stored.isEmpty() && problemOf(stored).isEmpty()) written &= file.remove(section, key);
    }
    return written;
}

} // namespace

PortSettings PortSettings::Load(const QString &iniPath)
{
    PortSettings settings;
    const SettingsFile file(iniPath);
    readKeys(file, MapSection, mapKey, PortTargetProblem, settings.targets, settings.problems);
    readKeys(file, IdentitySection, identityKey, identityProblem, settings.identities, settings.problems);
    return settings;
}

PortSettings PortSettings::Current()
{
    return PortSettings{PortMapping(), RememberedIdentities(), {}};
}

void PortSettings::apply() const
{
    SetPortMap(targets);
    SetRememberedIdentities(identities);
}

bool PortSettings::save(const QString &iniPath) const
{
    const SettingsFile file(iniPath);
    const bool mapWritten = writeKeys(file, MapSection, mapKey, PortTargetProblem, targets);
    return writeKeys(file, IdentitySection, identityKey, identityProblem, identities) && mapWritten;
}
