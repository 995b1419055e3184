// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/RemoteConfig.h"

#include "shared/AllowedSenders.h"
#include "shared/PathText.h"
#include "shared/ProgramFolder.h"
#include "shared/SettingsBatch.h"
#include "shared/SettingsFile.h"

#include <QDir>
#include <QRegularExpression>

#include <optional>

namespace {
// Paths are kept as the program keeps every path in rds.ini (shared/PathText.h).
QString ReadPath(const SettingsFile &file, const char *key)
{
    return PathFromBytes(file.readText(RemoteConfig::Section, key).trimmed());
}
} // namespace

RemoteConfig RemoteConfig::Load(const QString &iniPath)
{
    const SettingsFile file(iniPath);
    RemoteConfig config;
    config.enabled = file.readInteger(Section, "Enabled", 0) != 0;
    const QString address = QString::fromLatin1(file.readText(Section, "Address")).trimmed();
    if (!address.isEmpty()) config.address = address;
    const int port = file.readInteger(Section, "Port", DefaultPort);
    if (port > 0 && port < 65536) config.port = quint16(port);
    config.certificateFile = ReadPath(file, "Certificate");
    config.keyFile = ReadPath(file, "Key");
    config.passwordHash = file.readText(Section, "Password").trimmed();
    config.apiKey = file.readText(Section, "ApiKey").trimmed();
    // Names separated by commas or spaces.
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    config.hostNames = QString::fromLatin1(file.readText(Section, "HostNames"))
                           .toLower()
                           .split(separators, Qt::SkipEmptyParts);
    return config;
}

bool RemoteConfig::save(const QString &iniPath) const
{
    const SettingsFile file(iniPath);
    // One write of the file for all the keys.
    SettingsBatch batch;
    // HostNames is left as written by hand.
    bool ok = file.write(Section, "Enabled", enabled ? "1" : "0");
    ok = file.write(Section, "Address", address.toLatin1()) && ok;
    ok = file.write(Section, "Port", QByteArray::number(port)) && ok;
    ok = file.write(Section, "Certificate", PathToBytes(certificateFile)) && ok;
    ok = file.write(Section, "Key", PathToBytes(keyFile)) && ok;
    ok = file.write(Section, "Password", passwordHash) && ok;
    ok = file.write(Section, "ApiKey", apiKey) && ok;
    return ok;
}

QString RemoteConfig::DefaultIniPath()
{
    return QDir(ProgramFolder()).filePath(QStringLiteral("rds.ini"));
}

bool RemoteConfig::localOnly() const
{
    const QString trimmed = address.trimmed();
    if (trimmed.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    // Read strictly (shared/AllowedSenders.h): an address written otherwise counts as not local, so it
    // needs a password: never less strict than the server's own reading.
    const std::optional<IpAddress> parsed = IpAddress::Parse(trimmed);
    return parsed && parsed->loopback();
}

QString RemoteConfig::listenRefusal() const
{
    if (localOnly() || !passwordHash.isEmpty()) return {};
    return QStringLiteral("refusing to listen on %1: no password is set; set one first (Other settings, "
                          "Remote control) or listen on 127.0.0.1")
        .arg(address);
}

QString RemoteConfig::warning() const
{
    if (!enabled || localOnly()) return {};
    if (passwordHash.isEmpty())
        return QStringLiteral("Not started: an address other than 127.0.0.1 needs a password.");
    if (!tls())
        return QStringLiteral("Served to the network without TLS: the password and the API key can be read "
                              "on the way. Give a certificate and key.");
    return {};
}
