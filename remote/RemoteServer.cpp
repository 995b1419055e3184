// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/RemoteServer.h"

#include "remote/GateCommands.h"
#include "remote/GuardedServer.h"
#include "remote/RemoteRefusals.h"
#include "remote/SocketWatch.h"
#include "remote/TlsServer.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QJsonDocument>
#include <QMetaEnum>
#include <QPointer>
#include <QSslKey>
#include <QSslSocket>

namespace {
QHash<QString, RequestGate::StaticFile> PageFiles()
{
    QHash<QString, RequestGate::StaticFile> files;
    const std::pair<const char *, const char *> list[] = {{"index.html", "text/html; charset=utf-8"},
                                                          {"page.css", "text/css; charset=utf-8"},
                                                          {"page.js", "text/javascript; charset=utf-8"}};
    for (const auto &[name, type] : list) {
        QFile file(QStringLiteral(":/remote/") + QLatin1String(name));
        if (file.open(QIODevice::ReadOnly))
            files.insert(QStringLiteral("/") + QLatin1String(name), {type, file.readAll()});
    }
    return files;
}

QByteArray MethodName(QHttpServerRequest::Method method)
{
    return QByteArray(QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(method))).toUpper();
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(1 << 20) : QByteArray();
}

// Logs a request the checks refused (rate-limited with every other refusal). A page that is not logged in
// (401 on the page's own calls) is the page's normal way of finding out, not a refusal worth a line.
void NoteRefusal(const HttpCall &call, const GateReply &reply)
{
    if (reply.status < 400 || (reply.status == 401 && !call.path.startsWith(QLatin1String("/api/")))) return;
    const QString error =
        QJsonDocument::fromJson(reply.body).object().value(QLatin1String("error")).toString();
    RemoteRefusals::Note("refused a request",
                         QStringLiteral("%1 to %2: %3 %4: %5")
                             .arg(reply.status)
                             .arg(call.client, QString::fromLatin1(call.method), call.path, error));
}

bool LoadTls(const RemoteConfig &config, QSslConfiguration *tls, QString *error)
{
    const QList<QSslCertificate> chain = QSslCertificate::fromData(ReadFile(config.certificateFile));
    const QByteArray keyText = ReadFile(config.keyFile);
    QSslKey key(keyText, QSsl::Rsa);
    if (key.isNull()) key = QSslKey(keyText, QSsl::Ec);
    if (chain.isEmpty() || key.isNull()) {
        *error = QStringLiteral("cannot read the TLS certificate %1 or key %2")
                     .arg(config.certificateFile, config.keyFile);
        return false;
    }
    *tls = QSslConfiguration::defaultConfiguration();
    tls->setLocalCertificateChain(chain);
    tls->setPrivateKey(key);
    tls->setPeerVerifyMode(QSslSocket::VerifyNone);
    return true;
}
} // namespace

RemoteServer::RemoteServer(const RemoteConfig &config, const QString &commandSocket, qint64 sessionIdleMs,
                           QObject *parent)
    : QAbstractHttpServer(parent), m_config(config), m_gate(config, PageFiles(), sessionIdleMs),
      m_streams(
          [this](const QString &profile, std::function<void(const GateReply &)> deliver) {
              m_clients.at(profile)->askStatus(
                  [deliver](const QJsonObject *answer) { deliver(GateCommands::FromProgram(answer)); });
          },
          [this](const GateReply::Stream &stream) { return m_gate.streamAllowed(stream, m_clock.elapsed()); })
{
    m_clients.emplace(QString(), std::make_unique<CommandClient>(commandSocket));
    m_clock.start();
}

void RemoteServer::addProfile(const QString &name, const RemoteConfig &rights, const QString &commandSocket)
{
    m_gate.addProfile(name, rights);
    m_clients.insert_or_assign(name, std::make_unique<CommandClient>(commandSocket));
}

QTcpServer *RemoteServer::makeServer(QString *error)
{
    if (!m_config.tls()) return new GuardedServer<QTcpServer>(&m_guard, this);
    QSslConfiguration tls;
    if (!LoadTls(m_config, &tls, error)) return nullptr;
    return new GuardedServer<TlsServer>(&m_guard, tls, this);
}

bool RemoteServer::start(QString *error)
{
    if (const QString refusal = m_config.listenRefusal(); !refusal.isEmpty()) {
        *error = refusal;
        return false;
    }
    QTcpServer *server = makeServer(error);
    if (!server) return false;
    const QString name = m_config.address.trimmed();
    const QHostAddress address = name.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0
                                     ? QHostAddress(QHostAddress::LocalHost)
                                     : QHostAddress(name);
    if (address.isNull() || !server->listen(address, m_config.port)) {
        *error = QStringLiteral("cannot listen on %1 port %2: %3")
                     .arg(name)
                     .arg(m_config.port)
                     .arg(address.isNull() ? QStringLiteral("not an IP address") : server->errorString());
        delete server;
        return false;
    }
    m_port = server->serverPort();
    m_gate.setPort(m_port);
    bind(server);
    return true;
}

bool RemoteServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    SocketWatch *watch = SocketWatch::Of(socket);
    if (!watch) {
        socket->abort();
        return true;
    }
    // What a client sends after asking for a stream is not served.
    if (watch->streaming()) return true;
    const int ticket = watch->openAnswer();
    HttpCall call;
    call.method = MethodName(request.method());
    call.path = request.url().path();
    call.query = request.query();
    call.headers = request.headers();
    call.body = request.body();
    call.client = request.remoteAddress().toString();
    call.tls = m_config.tls();
    GateReply reply = m_gate.handle(call, m_clock.elapsed());
    if (reply.later) {
        // A password check on its own thread: its answer keeps this request's place among the answers.
        reply.later([watch = QPointer<SocketWatch>(watch), ticket](const GateReply &done) {
            if (watch) watch->answer(ticket, done);
        });
        return true;
    }
    if (reply.stream.on) {
        openStream(socket, watch, ticket, std::move(reply));
        return true;
    }
    if (reply.command.isEmpty()) {
        NoteRefusal(call, reply);
        watch->answer(ticket, reply);
        return true;
    }
    m_clients.at(reply.profile)
        ->send(reply.command, [watch = QPointer<SocketWatch>(watch), ticket,
                               headers = reply.headers](const QJsonObject *answer) {
            GateReply done = GateCommands::FromProgram(answer);
            done.headers = headers;
            if (watch) watch->answer(ticket, done);
        });
    return true;
}

void RemoteServer::openStream(QTcpSocket *socket, SocketWatch *watch, int ticket, GateReply reply)
{
    const QByteArray group = ConnectionGuard::AddressGroup(socket->peerAddress());
    if (!m_streams.room(group)) {
        RemoteRefusals::Note("refused a status stream",
                             QStringLiteral("503 to %1: %2 from its address or %3 in all are open")
                                 .arg(socket->peerAddress().toString())
                                 .arg(StatusStreams::MaxPerAddress)
                                 .arg(StatusStreams::MaxStreams));
        watch->answer(ticket, GateCommands::Refusal(503, QStringLiteral("too many status streams open: "
                                                                        "ask for the status instead")));
        return;
    }
    reply.stream.opened = [this, socket = QPointer<QTcpSocket>(socket), group, stream = reply.stream] {
        if (socket) m_streams.add(socket, group, stream);
    };
    watch->answer(ticket, reply);
}

// Reached only for an upgrade the watch let through: handleRequest() has answered it already.
void RemoteServer::missingHandler(const QHttpServerRequest &, QTcpSocket *) {}
