// SPDX-License-Identifier: GPL-3.0-or-later
// The remote control's settings in rds.ini, section "Remote control": whether the program starts
// quiven-remote, the address and port it listens on, the TLS certificate and key files, the stored
// password (RemoteSecrets::HashPassword), the API key, and the host names the server answers to besides
// its address and "localhost" (HostNames, written by hand: the settings page keeps what is there).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct RemoteConfig
{
    static constexpr const char *Section = "Remote control";
    static constexpr quint16 DefaultPort = 8765;

    bool enabled = false;
    QString address = QStringLiteral("127.0.0.1");
    quint16 port = DefaultPort;
    QString certificateFile;
    QString keyFile;
    QByteArray passwordHash;
    QByteArray apiKey;
    // Lower case, each with an optional ":port".
    QStringList hostNames;

    // The settings in `iniPath`; the defaults for what is missing or out of range.
    static RemoteConfig Load(const QString &iniPath);
    // Writes every setting to `iniPath`; false when the file could not be written.
    bool save(const QString &iniPath) const;
    // rds.ini in the program folder.
    static QString DefaultIniPath();

    bool tls() const { return !certificateFile.isEmpty() && !keyFile.isEmpty(); }
    // Whether the address is a loopback one (only this computer can reach it).
    bool localOnly() const;
    // Why the address must not be served, "" when it may: a non-local one needs a password.
    QString listenRefusal() const;
    // What the settings page warns of, "" when nothing: a non-local address without a password (it is
    // refused) or without TLS.
    QString warning() const;

    bool operator==(const RemoteConfig &) const = default;
};
