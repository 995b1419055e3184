// SPDX-License-Identifier: GPL-3.0-or-later
// The page's login sessions. A session is one tab's login: the browser's random cookie (shared by the
// tabs of one browser that logged in) and the tab's own random token, which the page keeps in the tab's
// storage and sends in a header with every call, so the cookie alone, which the browser also sends to
// every other port of the same host, opens nothing. A session ends by logout (with every other session of
// its cookie) or after the idle limit. At most MaxSessions live at once; a new one beyond that ends the
// one idle longest. Times are milliseconds on any steady clock the caller keeps.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>

class SessionTable
{
  public:
    static constexpr qint64 DefaultIdleMs = 12LL * 60 * 60 * 1000;
    static constexpr int MaxSessions = 256;

    struct Session
    {
        QByteArray cookie;
        qint64 lastUse = 0;
    };

    explicit SessionTable(qint64 idleMs = DefaultIdleMs) : m_idleMs(idleMs) {}

    // Opens a session for a tab of the browser that sent `cookie` ("" when none); returns the tab's
    // token and sets `newCookie` to the cookie to set: `cookie` when a live session holds it, else a new one.
    QByteArray open(qint64 now, const QByteArray &cookie, QByteArray *newCookie);
    // The live session of `tab` when `cookie` is its cookie, its idle time restarted; null when unknown,
    // not matching or idle too long (it ends).
    const Session *touch(const QByteArray &cookie, const QByteArray &tab, qint64 now);
    // Ends every session of `cookie`.
    void close(const QByteArray &cookie);
    qsizetype size() const { return m_sessions.size(); }

  private:
    void dropExpired(qint64 now);

    qint64 m_idleMs;
    // By the tab's token.
    QHash<QByteArray, Session> m_sessions;
};
