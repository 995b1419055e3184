// SPDX-License-Identifier: GPL-3.0-or-later
// quiven-remote: serves the remote control page and HTTP API and passes what they ask to the running
// program through its command socket. Started by the program when "Remote control" is ticked, or on
// its own (a systemd user unit). Settings come from rds.ini's "Remote control" section; the command
// line can override the address, the port and the TLS files. On the default profile's rds.ini it also
// serves every other profile that has a password or an API key of its own; on a profile's rds.ini (the
// program of that profile started it) it serves that profile alone.
#include "remote/RemoteServer.h"
#include "shared/LocalSlot.h"
#include "shared/Profile.h"
#include "shared/ProgramFolder.h"
#include "shared/RemoteConfig.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {
// Only the tests shorten the sessions' idle limit (milliseconds).
qint64 SessionIdleMs()
{
    bool ok = false;
    const qint64 value = qEnvironmentVariableIntValue("QUIVEN_REMOTE_SESSION_IDLE_MS", &ok);
    return ok && value > 0 ? value : SessionTable::DefaultIdleMs;
}

// The HTTP server's own lines would show whole requests, keys and cookies among them: they are dropped
// whatever logging rules the environment sets.
QtMessageHandler g_nextHandler = nullptr;
void DropHttpServerLines(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && qstrncmp(context.category, "qt.httpserver", 13) == 0) return;
    g_nextHandler(type, context, message);
}

QString CommandSocket(const QString &profile)
{
    return LocalSlotPathFor("Quiven", profile) + QStringLiteral(".commands");
}

QString ProfileIni(const QString &profile)
{
    return QDir(ProfileFolder(profile)).filePath(QStringLiteral("rds.ini"));
}

bool SameFile(const QString &a, const QString &b)
{
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

// The profile whose settings file `ini` is: "" for the default one's, and for any other file.
QString ProfileOfIni(const QString &ini)
{
    for (const QString &name : NamedProfiles())
        if (SameFile(ini, ProfileIni(name))) return name;
    return QString();
}

// On the default profile's settings: every other profile with a password or an API key of its own.
QStringList ServeProfiles(RemoteServer *server, const QString &ini)
{
    QStringList served{QStringLiteral("(default)")};
    if (!SameFile(ini, RemoteConfig::DefaultIniPath())) return served;
    for (const QString &name : NamedProfiles()) {
        const RemoteConfig rights = RemoteConfig::Load(ProfileIni(name));
        if (rights.passwordHash.isEmpty() && rights.apiKey.isEmpty()) continue;
        server->addProfile(name, rights, CommandSocket(name));
        served << name;
    }
    return served;
}

void Override(const QCommandLineParser &parser, const QString &name, QString *setting)
{
    if (parser.isSet(name)) *setting = parser.value(name);
}
} // namespace

int main(int argc, char **argv)
{
    g_nextHandler = qInstallMessageHandler(DropHttpServerLines);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quiven-remote"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUIVEN_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Serves the Quiven remote control page and HTTP API and passes what they ask to the running "
        "program. Listens on 127.0.0.1 unless an address is set; any other address needs a password."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOptions(
        {{QStringLiteral("ini"),
          QStringLiteral("The settings file (default: rds.ini in the "
                         "program folder)."),
          QStringLiteral("file")},
         {QStringLiteral("address"), QStringLiteral("The address to listen on."), QStringLiteral("address")},
         {QStringLiteral("port"), QStringLiteral("The port to listen on."), QStringLiteral("port")},
         {QStringLiteral("certificate"), QStringLiteral("The TLS certificate file (PEM)."),
          QStringLiteral("file")},
         {QStringLiteral("key"), QStringLiteral("The TLS private key file (PEM)."), QStringLiteral("file")}});
    parser.process(app);

    const QString ini = parser.isSet(QStringLiteral("ini")) ? parser.value(QStringLiteral("ini"))
                                                            : RemoteConfig::DefaultIniPath();
    RemoteConfig config = RemoteConfig::Load(ini);
    Override(parser, QStringLiteral("address"), &config.address);
    Override(parser, QStringLiteral("certificate"), &config.certificateFile);
    Override(parser, QStringLiteral("key"), &config.keyFile);
    if (parser.isSet(QStringLiteral("port"))) {
        bool ok = false;
        const uint port = parser.value(QStringLiteral("port")).toUInt(&ok);
        if (!ok || port > 65535) {
            std::fprintf(stderr, "quiven-remote: --port: a number 0..65535 expected\n");
            return 2;
        }
        config.port = quint16(port);
    }

    const QString ownProfile = ProfileOfIni(ini);
    RemoteServer server(config, CommandSocket(ownProfile), SessionIdleMs());
    const QStringList served = ownProfile.isEmpty() ? ServeProfiles(&server, ini) : QStringList{ownProfile};
    QString error;
    if (!server.start(&error)) {
        std::fprintf(stderr, "quiven-remote: %s\n", qPrintable(error));
        return 1;
    }
    if (!config.localOnly() && !config.tls())
        std::fprintf(stderr,
                     "quiven-remote: warning: serving %s without TLS: the password and the API key "
                     "cross the network readable by anyone on the way\n",
                     qPrintable(config.address));
    std::fprintf(stderr, "quiven-remote: listening on %s://%s:%u\n", config.tls() ? "https" : "http",
                 qPrintable(config.address), unsigned(server.port()));
    if (served.size() > 1 || !ownProfile.isEmpty())
        std::fprintf(stderr, "quiven-remote: serving the profiles %s\n",
                     qPrintable(served.join(QStringLiteral(", "))));
    return app.exec();
}
