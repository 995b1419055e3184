// SPDX-License-Identifier: GPL-3.0-or-later
// The page's login sessions: a random token (the cookie) with its own random CSRF token, ended by logout,
// after the idle limit, or MaxLifeMs after the login however much it is used. At most MaxSessions live at
// once; a new one beyond that ends the one idle longest. Times are milliseconds on any steady clock the
// caller keeps.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>

class SessionTable
{
  public:
    static constexpr qint64 DefaultIdleMs = 12LL * 60 * 60 * 1000;
    static constexpr qint64 MaxLifeMs = 7LL * 24 * 60 * 60 * 1000;
    static constexpr int MaxSessions = 256;

    struct Session
    {
        QByteArray csrf;
        qint64 lastUse = 0;
        qint64 opened = 0;
    };

    explicit SessionTable(qint64 idleMs = DefaultIdleMs) : m_idleMs(idleMs) {}

    // Opens a session; returns its token and sets `csrf` to its CSRF token.
    QByteArray open(qint64 now, QByteArray *csrf);
    // The live session of `token`, its idle time restarted; null when unknown or idle too long (it ends).
    const Session *touch(const QByteArray &token, qint64 now);
    void close(const QByteArray &token) { m_sessions.remove(token); }
    qsizetype size() const { return m_sessions.size(); }

  private:
    bool expired(const Session &session, qint64 now) const
    {
        return now - session.lastUse > m_idleMs || now - session.opened > MaxLifeMs;
    }
    void dropExpired(qint64 now);

    qint64 m_idleMs;
    QHash<QByteArray, Session> m_sessions;
};
