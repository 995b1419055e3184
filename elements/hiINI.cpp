// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiINI.h"

#include "runtime/Read.h"
#include "shared/Codepage.h"
#include "shared/ProgramFolder.h"
#include "shared/SettingsFile.h"

QString THIini::ResolveFileName(const QByteArray &name)
{
    const QString programFolder = ProgramFolder() + QLatin1Char('/');
    QString path = FromCp1251(name);
    path.replace(QStringLiteral("%windir%"), programFolder);
    path.replace(QStringLiteral("%tmpdir%"), TemporaryFolder() + QLatin1Char('/'));
    path.replace(QStringLiteral("%sysdir%"), programFolder);
    if (!path.contains(QLatin1Char('/')) && !path.contains(QLatin1Char('\\')) &&
        !path.contains(QLatin1Char(':')))
        return programFolder + path;
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

void THIini::doReadKey(TData &data, uint16_t)
{
    const SettingsFile file(ResolveFileName(ReadString(data, dtFileName, FileName)));
    const QByteArray section = ReadString(data, dtSection, Section);
    const QByteArray key = ReadString(data, dtKey, Key);
    if (ValueType == TextValues)
        ContinueWithString(data, onKeyRead, file.readText(section, key));
    else
        ContinueWithInteger(data, onKeyRead, file.readInteger(section, key, 0));
}

void THIini::doWriteKey(TData &data, uint16_t)
{
    const SettingsFile file(ResolveFileName(ReadString(data, dtFileName, FileName)));
    const QByteArray section = ReadString(data, dtSection, Section);
    const QByteArray value =
        ValueType == TextValues ? ReadString(data, dtValue) : IntToStr(ReadInteger(data, dtValue, 0));
    const QByteArray key = ReadString(data, dtKey, Key);
    file.write(section, key, value);
}
