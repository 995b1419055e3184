// SPDX-License-Identifier: GPL-3.0-or-later
// The remote control's request checks, without sockets: which names the request may be addressed to
// (HostCheck), which paths exist (the page's three files, the login, the page's calls and its status
// stream, the API and its status stream), who may
// use them (the page's calls need a login session: its cookie and the tab's token, which is also the CSRF
// token, and an Origin of this server's when one is given; the API needs the API key, never the login),
// the login throttle, and the commands passed on to the program. Several profiles may be served: a call
// names its profile with "profile=" (the query, or a member of a JSON or form body; none: the default
// one), and its session or key must be that profile's own: each profile has its own password, API key,
// sessions and session cookie. The throttle and the host names are the server's, shared by all. The headers
// that keep the page out of frames and caches are added to every answer by HttpWriter.
#pragma once

#include "remote/HostCheck.h"
#include "remote/HttpExchange.h"
#include "remote/LoginThrottle.h"
#include "remote/PasswordCheck.h"
#include "remote/SessionTable.h"
#include "shared/RemoteConfig.h"

#include <QHash>
#include <map>
#include <optional>

class RequestGate
{
  public:
    struct StaticFile
    {
        QByteArray contentType;
        QByteArray content;
    };
    static constexpr const char *CookieName = "quiven_session";

    RequestGate(const RemoteConfig &config, QHash<QString, StaticFile> files,
                qint64 idleMs = SessionTable::DefaultIdleMs);

    // The reply to `call` at time `now` (milliseconds of a steady clock). A login's comes later.
    GateReply handle(const HttpCall &call, qint64 now);
    // Whether a status stream may go on at `now`: a page's while its session lives (each check counts as
    // a use of it, as a request would).
    bool streamAllowed(const GateReply::Stream &stream, qint64 now);
    // Serves the profile `name` too, with the password and API key of `rights`.
    void addProfile(const QString &name, const RemoteConfig &rights);
    // The profiles served: "" (the default one) first, then the others in order of name.
    QStringList profiles() const;
    // The port actually listened on, for the Host and Origin checks.
    void setPort(quint16 port) { m_hosts.setPort(port); }

  private:
    // One profile's rights and sessions.
    struct Rights
    {
        QString name;
        QByteArray passwordHash;
        QByteArray apiKey;
        // "quiven_session" for the default profile, "quiven_session_NAME" for another, so that a browser
        // holds a session of each at once.
        QByteArray cookieName;
        SessionTable sessions;
    };

    // The profile `call` names, set as m_rights; a refusal (404) when it is not served.
    std::optional<GateReply> chooseProfile(const HttpCall &call);
    GateReply routeProfile(const HttpCall &call, qint64 now);
    GateReply route(const HttpCall &call, qint64 now);
    GateReply login(const HttpCall &call, qint64 now);
    GateReply loginChecked(Rights *rights, bool matches, const QString &client, const QByteArray &sentCookie,
                           qint64 now);
    GateReply logout(const HttpCall &call, qint64 now);
    GateReply sessionInfo(const HttpCall &call, qint64 now);
    GateReply pageCommand(const HttpCall &call, qint64 now);
    GateReply api(const HttpCall &call);
    const SessionTable::Session *session(const HttpCall &call, qint64 now);
    bool apiKeyGiven(const HttpCall &call, bool queryAllowed) const;
    QByteArray cookie(const Rights &rights, const QByteArray &value, bool expire) const;
    QByteArray sessionToken(const HttpCall &call) const;
    bool passwordSet() const { return !m_rights->passwordHash.isEmpty(); }

    QHash<QString, StaticFile> m_files;
    qint64 m_idleMs;
    // By the profile's name ("": the default one).
    std::map<QString, Rights> m_profiles;
    // The rights of the profile the call being routed names.
    Rights *m_rights = nullptr;
    LoginThrottle m_throttle;
    HostCheck m_hosts;
    PasswordCheck m_passwords;
    bool m_tls = false;
};
