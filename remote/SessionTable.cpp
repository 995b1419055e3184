// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/SessionTable.h"

#include "remote/RemoteSecrets.h"

QByteArray SessionTable::open(qint64 now, QByteArray *csrf)
{
    dropExpired(now);
    if (m_sessions.size() >= MaxSessions) {
        auto oldest = m_sessions.begin();
        for (auto it = m_sessions.begin(); it != m_sessions.end(); ++it)
            if (it->lastUse < oldest->lastUse) oldest = it;
        m_sessions.erase(oldest);
    }
    const QByteArray token = RemoteSecrets::RandomHex(32);
    *csrf = RemoteSecrets::RandomHex(32);
    m_sessions.insert(token, Session{*csrf, now, now});
    return token;
}

const SessionTable::Session *SessionTable::touch(const QByteArray &token, qint64 now)
{
    const auto it = m_sessions.find(token);
    if (it == m_sessions.end()) return nullptr;
    if (expired(*it, now)) {
        m_sessions.erase(it);
        return nullptr;
    }
    it->lastUse = now;
    return &*it;
}

void SessionTable::dropExpired(qint64 now)
{
    m_sessions.removeIf([&](const auto &entry) { return expired(entry.value(), now); });
}
