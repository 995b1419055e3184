// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/RequestGate.h"

#include "remote/GateCommands.h"
#include "shared/ProfileName.h"
#include "shared/RemoteSecrets.h"

#include <QJsonArray>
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

// The value of the cookie `name`, "" when the request has none.
QByteArray CookieValue(const HttpCall &call, const QByteArray &name)
{
    const QByteArray prefix = name + '=';
    for (QByteArray part : call.header("cookie").split(';')) {
        part = part.trimmed();
        if (part.startsWith(prefix)) return part.mid(prefix.size());
    }
    return {};
}

// The profile a call names: "profile=" in the query, else a member "profile" of a JSON body or a field of
// a form body; "" (the default one) when none. Null when the query and the body name different ones.
std::optional<QString> NamedProfile(const HttpCall &call)
{
    const QString inQuery = call.query.queryItemValue(QStringLiteral("profile"), QUrl::FullyDecoded);
    const QByteArray type = call.header("content-type").toLower();
    QString inBody;
    if (type.startsWith("application/json")) {
        inBody = QJsonDocument::fromJson(call.body).object().value(QLatin1String("profile")).toString();
    } else if (type.startsWith("application/x-www-form-urlencoded")) {
        inBody = QString::fromUtf8(GateCommands::FormValue(call.body, "profile").value_or(QByteArray()));
    }
    if (!inQuery.isEmpty() && !inBody.isEmpty() && inQuery != inBody) return std::nullopt;
    return inQuery.isEmpty() ? inBody : inQuery;
}
} // namespace

RequestGate::RequestGate(const RemoteConfig &config, QHash<QString, StaticFile> files, qint64 idleMs)
    : m_files(std::move(files)), m_idleMs(idleMs), m_hosts(config), m_tls(config.tls())
{
    addProfile(QString(), config);
}

void RequestGate::addProfile(const QString &name, const RemoteConfig &rights)
{
    const QByteArray cookieName =
        name.isEmpty() ? QByteArray(CookieName) : QByteArray(CookieName) + '_' + name.toLatin1();
    m_profiles.insert_or_assign(
        name, Rights{name, rights.passwordHash, rights.apiKey, cookieName, SessionTable(m_idleMs)});
}

QStringList RequestGate::profiles() const
{
    QStringList names;
    for (const auto &[name, rights] : m_profiles)
        names << name;
    return names;
}

std::optional<GateReply> RequestGate::chooseProfile(const HttpCall &call)
{
    const std::optional<QString> name = NamedProfile(call);
    if (!name) return Refusal(400, QStringLiteral("profile: the query and the body name different ones"));
    const auto it = m_profiles.find(*name);
    if (it == m_profiles.end()) {
        const QByteArray latin = name->toLatin1();
        return Refusal(404, ProfileName::IsValid(latin.constData())
                                ? QStringLiteral("profile not served here: ") + *name
                                : QStringLiteral("profile: not a profile name"));
    }
    m_rights = &it->second;
    return std::nullopt;
}

QByteArray RequestGate::sessionToken(const HttpCall &call) const
{
    return CookieValue(call, m_rights->cookieName);
}

GateReply RequestGate::handle(const HttpCall &call, qint64 now)
{
    if (!m_hosts.hostAllowed(call.header("host")))
        return Refusal(403, QStringLiteral("this server does not answer to that host name (the Host "
                                           "header); HostNames in rds.ini adds names"));
    return route(call, now);
}

// A call past the page's files: it is for the profile it names, with that profile's rights.
GateReply RequestGate::routeProfile(const HttpCall &call, qint64 now)
{
    if (std::optional<GateReply> refusal = chooseProfile(call)) return *refusal;
    const QString &path = call.path;
    const bool get = call.method == "GET", post = call.method == "POST";
    GateReply reply;
    if (path.startsWith(QLatin1String("/api/")))
        reply = api(call);
    else if (path == QLatin1String("/login"))
        reply = post ? login(call, now) : WrongMethod("POST");
    else if (path == QLatin1String("/logout"))
        reply = post ? logout(call, now) : WrongMethod("POST");
    else if (path == QLatin1String("/session"))
        reply = get ? sessionInfo(call, now) : WrongMethod("GET");
    else if (path == QLatin1String("/ui/status") || path == QLatin1String("/ui/events"))
        reply = !get                                  ? WrongMethod("GET")
                : !session(call, now)                 ? Refusal(401, QStringLiteral("not logged in"))
                : path == QLatin1String("/ui/status") ? Command(StatusCommand)
                                                      : Stream(true, sessionToken(call), TabToken(call));
    else if (path == QLatin1String("/ui/command"))
        reply = post ? pageCommand(call, now) : WrongMethod("POST");
    else
        reply = Refusal(404, QStringLiteral("not found"));
    reply.profile = m_rights->name;
    reply.stream.profile = m_rights->name;
    m_rights = nullptr;
    return reply;
}

GateReply RequestGate::route(const HttpCall &call, qint64 now)
{
    const QString &path = call.path;
    if (!path.startsWith(QLatin1String("/api/"))) {
        const QString file = path == QLatin1String("/") ? QStringLiteral("/index.html") : path;
        if (const auto it = m_files.constFind(file); it != m_files.constEnd()) {
            if (call.method != "GET") return WrongMethod("GET");
            GateReply reply;
            reply.contentType = it->contentType;
            reply.body = it->content;
            return reply;
        }
        // What follows are the page's calls: a browser names the page's origin in them, or none.
        const QByteArray origin = call.header("origin");
        if (!origin.isEmpty() && !m_hosts.originAllowed(origin))
            return Refusal(403, QStringLiteral("a call from another origin"));
    }
    return routeProfile(call, now);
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
    reply.later = [this, rights = m_rights, password, client = call.client, cookie = sessionToken(call),
                   now](std::function<void(const GateReply &)> deliver) {
        m_passwords.verify(password, rights->passwordHash, [=, this](bool matches) {
            deliver(loginChecked(rights, matches, client, cookie, now));
        });
    };
    return reply;
}

GateReply RequestGate::loginChecked(Rights *rights, bool matches, const QString &client,
                                    const QByteArray &sentCookie, qint64 now)
{
    if (!matches) {
        const qint64 delay = m_throttle.failed(client, now);
        qCWarning(lcRemote).noquote()
            << "failed login from" << client << "- next try allowed in" << delay / 1000 << "s";
        return Refusal(401, QStringLiteral("wrong password"));
    }
    m_throttle.succeeded(client);
    if (rights->name.isEmpty())
        qCInfo(lcRemote).noquote() << "login from" << client;
    else
        qCInfo(lcRemote).noquote() << "login from" << client << "to the profile" << rights->name;
    QByteArray newCookie;
    const QByteArray tab = rights->sessions.open(now, sentCookie, &newCookie);
    GateReply reply = Ok({{QStringLiteral("csrf"), QString::fromLatin1(tab)}});
    reply.headers.emplaceBack("Set-Cookie", cookie(*rights, newCookie, false));
    return reply;
}

GateReply RequestGate::logout(const HttpCall &call, qint64 now)
{
    if (!session(call, now)) return Refusal(401, QStringLiteral("not logged in"));
    m_rights->sessions.close(sessionToken(call));
    GateReply reply = Ok();
    reply.headers.emplaceBack("Set-Cookie", cookie(*m_rights, {}, true));
    return reply;
}

GateReply RequestGate::sessionInfo(const HttpCall &call, qint64 now)
{
    const SessionTable::Session *live = session(call, now);
    QJsonObject body{{QStringLiteral("ok"), live != nullptr}, {QStringLiteral("passwordSet"), passwordSet()}};
    // With several profiles the page offers a choice of them ("" is the default one).
    if (m_profiles.size() > 1)
        body.insert(QStringLiteral("profiles"), QJsonArray::fromStringList(profiles()));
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
    if (m_rights->apiKey.isEmpty()) return Refusal(403, QStringLiteral("no API key is set"));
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
    if (!stream.page) return true;
    const auto it = m_profiles.find(stream.profile);
    return it != m_profiles.end() && it->second.sessions.touch(stream.cookie, stream.tab, now);
}

const SessionTable::Session *RequestGate::session(const HttpCall &call, qint64 now)
{
    return m_rights->sessions.touch(sessionToken(call), TabToken(call), now);
}

bool RequestGate::apiKeyGiven(const HttpCall &call, bool queryAllowed) const
{
    QByteArray given = call.header("x-api-key");
    if (given.isEmpty() && queryAllowed) given = call.query.queryItemValue(QStringLiteral("key")).toUtf8();
    return RemoteSecrets::SameSecret(given.trimmed(), m_rights->apiKey);
}

QByteArray RequestGate::cookie(const Rights &rights, const QByteArray &value, bool expire) const
{
    QByteArray text = rights.cookieName + '=' + value + "; Path=/; HttpOnly; SameSite=Strict";
    if (expire) text += "; Max-Age=0";
    if (m_tls) text += "; Secure";
    return text;
}
