// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/RequestGate.h"

#include "remote/GateCommands.h"
#include "shared/RemoteSecrets.h"

#include <QJsonDocument>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcRemote, "quiven.remote")

using GateCommands::Json;
using GateCommands::Refusal;

namespace {
const QJsonObject StatusCommand{{QStringLiteral("cmd"), QStringLiteral("status")}};

GateReply Command(const QJsonObject &command)
{
    GateReply reply;
    reply.command = command;
    return reply;
}

// The head of a status stream; for a page's, the session it belongs to.
GateReply Stream(bool page, const QByteArray &cookie = {}, const QByteArray &tab = {})
{
    GateReply reply;
    reply.contentType = "text/event-stream";
    reply.stream.on = true;
    reply.stream.page = page;
    reply.stream.cookie = cookie;
    reply.stream.tab = tab;
    return reply;
}

GateReply WrongMethod(const QByteArray &allowed)
{
    GateReply reply = Refusal(405, QStringLiteral("method not allowed"));
    reply.headers.emplaceBack("Allow", allowed);
    return reply;
}

GateReply Ok(const QJsonObject &more = {})
{
    QJsonObject body = more;
    body.insert(QStringLiteral("ok"), true);
    return Json(200, body);
}

// The tab's token (the CSRF token), "" when the request has none.
QByteArray TabToken(const HttpCall &call)
{
    return call.header("x-csrf-token").trimmed();
}

// The session cookie's value, "" when the request has none.
QByteArray SessionToken(const HttpCall &call)
{
    const QByteArray prefix = QByteArray(RequestGate::CookieName) + '=';
    for (QByteArray part : call.header("cookie").split(';')) {
        part = part.trimmed();
        if (part.startsWith(prefix)) return part.mid(prefix.size());
    }
    return {};
}
} // namespace

RequestGate::RequestGate(const RemoteConfig &config, QHash<QString, StaticFile> files, qint64 idleMs)
    : m_config(config), m_files(std::move(files)), m_sessions(idleMs), m_hosts(config), m_tls(config.tls())
{
}

GateReply RequestGate::handle(const HttpCall &call, qint64 now)
{
    if (!m_hosts.hostAllowed(call.header("host")))
        return Refusal(403, QStringLiteral("this server does not answer to that host name (the Host "
                                           "header); HostNames in rds.ini adds names"));
    return route(call, now);
}

GateReply RequestGate::route(const HttpCall &call, qint64 now)
{
    const QString &path = call.path;
    const bool get = call.method == "GET", post = call.method == "POST";
    if (path.startsWith(QLatin1String("/api/"))) return api(call);
    const QString file = path == QLatin1String("/") ? QStringLiteral("/index.html") : path;
    if (const auto it = m_files.constFind(file); it != m_files.constEnd()) {
        if (!get) return WrongMethod("GET");
        GateReply reply;
        reply.contentType = it->contentType;
        reply.body = it->content;
        return reply;
    }
    // What follows are the page's calls: a browser names the page's origin in them, or none.
    const QByteArray origin = call.header("origin");
    if (!origin.isEmpty() && !m_hosts.originAllowed(origin))
        return Refusal(403, QStringLiteral("a call from another origin"));
    if (path == QLatin1String("/login")) return post ? login(call, now) : WrongMethod("POST");
    if (path == QLatin1String("/logout")) return post ? logout(call, now) : WrongMethod("POST");
    if (path == QLatin1String("/session")) return get ? sessionInfo(call, now) : WrongMethod("GET");
    if (path == QLatin1String("/ui/status")) {
        if (!get) return WrongMethod("GET");
        return session(call, now) ? Command(StatusCommand) : Refusal(401, QStringLiteral("not logged in"));
    }
    if (path == QLatin1String("/ui/events")) {
        if (!get) return WrongMethod("GET");
        return session(call, now) ? Stream(true, SessionToken(call), TabToken(call))
                                  : Refusal(401, QStringLiteral("not logged in"));
    }
    if (path == QLatin1String("/ui/command")) return post ? pageCommand(call, now) : WrongMethod("POST");
    return Refusal(404, QStringLiteral("not found"));
}

GateReply RequestGate::login(const HttpCall &call, qint64 now)
{
    if (!passwordSet())
        return Refusal(403, QStringLiteral("no password is set: set one in the program (Other settings, "
                                           "Remote control)"));
    // A form another site posts cannot send JSON without asking first (which is not answered).
    if (!call.header("content-type").toLower().startsWith("application/json"))
        return Refusal(400, QStringLiteral("a login is sent as JSON (Content-Type: application/json)"));
    if (const LoginThrottle::Wait wait = m_throttle.wait(call.client, now); wait.ms > 0) {
        const qint64 seconds = (wait.ms + 999) / 1000;
        GateReply reply =
            Refusal(429, (wait.overall ? QStringLiteral("too many failed logins from all addresses: "
                                                        "try again in %1 s")
                                       : QStringLiteral("too many failed logins: try again in %1 s"))
                             .arg(seconds));
        reply.headers.emplaceBack("Retry-After", QByteArray::number(seconds));
        return reply;
    }
    const QString password =
        QJsonDocument::fromJson(call.body).object().value(QLatin1String("password")).toString();
    m_throttle.checking(call.client);
    GateReply reply;
    reply.later = [this, password, client = call.client, cookie = SessionToken(call),
                   now](std::function<void(const GateReply &)> deliver) {
        m_passwords.verify(password, m_config.passwordHash,
                           [=, this](bool matches) { deliver(loginChecked(matches, client, cookie, now)); });
    };
    return reply;
}

GateReply RequestGate::loginChecked(bool matches, const QString &client, const QByteArray &sentCookie,
                                    qint64 now)
{
    if (!matches) {
        const qint64 delay = m_throttle.failed(client, now);
        qCWarning(lcRemote).noquote()
            << "failed login from" << client << "- next try allowed in" << delay / 1000 << "s";
        return Refusal(401, QStringLiteral("wrong password"));
    }
    m_throttle.succeeded(client);
    qCInfo(lcRemote).noquote() << "login from" << client;
    QByteArray newCookie;
    const QByteArray tab = m_sessions.open(now, sentCookie, &newCookie);
    GateReply reply = Ok({{QStringLiteral("csrf"), QString::fromLatin1(tab)}});
    reply.headers.emplaceBack("Set-Cookie", cookie(newCookie, false));
    return reply;
}

GateReply RequestGate::logout(const HttpCall &call, qint64 now)
{
    if (!session(call, now)) return Refusal(401, QStringLiteral("not logged in"));
    m_sessions.close(SessionToken(call));
    GateReply reply = Ok();
    reply.headers.emplaceBack("Set-Cookie", cookie({}, true));
    return reply;
}

GateReply RequestGate::sessionInfo(const HttpCall &call, qint64 now)
{
    const SessionTable::Session *live = session(call, now);
    const QJsonObject body{{QStringLiteral("ok"), live != nullptr},
                           {QStringLiteral("passwordSet"), passwordSet()}};
    return Json(live ? 200 : 401, body);
}

GateReply RequestGate::pageCommand(const HttpCall &call, qint64 now)
{
    const SessionTable::Session *live = session(call, now);
    if (!live) return Refusal(401, QStringLiteral("not logged in"));
    QString error;
    const QJsonObject command =
        GateCommands::PageCommand(QJsonDocument::fromJson(call.body).object(), &error);
    return command.isEmpty() ? Refusal(400, error) : Command(command);
}

GateReply RequestGate::api(const HttpCall &call)
{
    const QString &path = call.path;
    const bool nowPlaying = path == QLatin1String("/api/now-playing");
    const bool events = path == QLatin1String("/api/events");
    if (path != QLatin1String("/api/status") && path != QLatin1String("/api/ta") && !nowPlaying && !events)
        return Refusal(404, QStringLiteral("not found"));
    if (m_config.apiKey.isEmpty()) return Refusal(403, QStringLiteral("no API key is set"));
    if (!apiKeyGiven(call, nowPlaying && call.method == "GET"))
        return Refusal(401, QStringLiteral("API key missing or wrong"));
    if (path == QLatin1String("/api/status"))
        return call.method == "GET" ? Command(StatusCommand) : WrongMethod("GET");
    if (events) return call.method == "GET" ? Stream(false) : WrongMethod("GET");
    if (!nowPlaying && call.method != "POST") return WrongMethod("POST");
    if (nowPlaying && call.method != "POST" && call.method != "GET") return WrongMethod("GET, POST");
    QString error;
    const QJsonObject command =
        nowPlaying ? GateCommands::NowPlayingCommand(call, &error) : GateCommands::TaCommand(call, &error);
    return command.isEmpty() ? Refusal(400, error) : Command(command);
}

bool RequestGate::streamAllowed(const GateReply::Stream &stream, qint64 now)
{
    return !stream.page || m_sessions.touch(stream.cookie, stream.tab, now);
}

const SessionTable::Session *RequestGate::session(const HttpCall &call, qint64 now)
{
    return m_sessions.touch(SessionToken(call), TabToken(call), now);
}

bool RequestGate::apiKeyGiven(const HttpCall &call, bool queryAllowed) const
{
    QByteArray given = call.header("x-api-key");
    if (given.isEmpty() && queryAllowed) given = call.query.queryItemValue(QStringLiteral("key")).toUtf8();
    return RemoteSecrets::SameSecret(given.trimmed(), m_config.apiKey);
}

QByteArray RequestGate::cookie(const QByteArray &value, bool expire) const
{
    QByteArray text = QByteArray(CookieName) + '=' + value + "; Path=/; HttpOnly; SameSite=Strict";
    if (expire) text += "; Max-Age=0";
    if (m_tls) text += "; Secure";
    return text;
}
