// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/SessionTable.h"

#include "shared/RemoteSecrets.h"

QByteArray SessionTable::open(qint64 now, const QByteArray &cookie, QByteArray *newCookie)
{
    dropExpired(now);
    if (m_sessions.size() >= MaxSessions) {
        auto oldest = m_sessions.begin();
        for (auto it = m_sessions.begin(); it != m_sessions.end(); ++it)
            if (it->lastUse < oldest->lastUse) oldest = it;
        m_sessions.erase(oldest);
    }
    *newCookie = {};
    for (const Session &session : std::as_const(m_sessions))
        if (!cookie.isEmpty() && RemoteSecrets::SameSecret(session.cookie, cookie))
            *newCookie = session.cookie;
    if (newCookie->isEmpty()) *newCookie = RemoteSecrets::RandomHex(32);
    const QByteArray tab = RemoteSecrets::RandomHex(32);
    m_sessions.insert(tab, Session{*newCookie, now, now});
    return tab;
}

const SessionTable::Session *SessionTable::touch(const QByteArray &cookie, const QByteArray &tab, qint64 now)
{
    if (cookie.isEmpty() || tab.isEmpty()) return nullptr;
    const auto it = m_sessions.find(tab);
    if (it == m_sessions.end() || !RemoteSecrets::SameSecret(it->cookie, cookie)) return nullptr;
    if (expired(*it, now)) {
        m_sessions.erase(it);
        return nullptr;
    }
    it->lastUse = now;
    return &*it;
}

void SessionTable::close(const QByteArray &cookie)
{
    m_sessions.removeIf(
        [&](const auto &entry) { return RemoteSecrets::SameSecret(entry.value().cookie, cookie); });
}

void SessionTable::dropExpired(qint64 now)
{
    m_sessions.removeIf([&](const auto &entry) { return expired(entry.value(), now); });
}
