// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/LoginThrottle.h"

qint64 LoginThrottle::waitMs(const QString &client, qint64 now) const
{
    const auto it = m_clients.constFind(client);
    if (it == m_clients.constEnd()) return 0;
    return qMax<qint64>(0, it->nextTry - now);
}

qint64 LoginThrottle::failed(const QString &client, qint64 now)
{
    auto it = m_clients.find(client);
    if (it == m_clients.end()) {
        makeRoom(now);
        it = m_clients.insert(client, Record{});
    }
    it->delay = it->delay == 0 ? FirstDelayMs : qMin(it->delay * 2, MaxDelayMs);
    it->nextTry = now + it->delay;
    return it->delay;
}

void LoginThrottle::makeRoom(qint64 now)
{
    m_clients.removeIf([&](const auto &entry) { return now - entry.value().nextTry > ForgetMs; });
    if (m_clients.size() < MaxClients) return;
    auto stalest = m_clients.begin();
    for (auto it = m_clients.begin(); it != m_clients.end(); ++it)
        if (it->nextTry < stalest->nextTry) stalest = it;
    m_clients.erase(stalest);
}
