// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/LoginThrottle.h"

#include <QHostAddress>

QString LoginThrottle::Group(const QString &client)
{
    const QHostAddress address(client);
    if (address.protocol() != QAbstractSocket::IPv6Protocol) return client;
    bool mapped = false;
    const quint32 v4 = address.toIPv4Address(&mapped);
    if (mapped) return QHostAddress(v4).toString();
    Q_IPV6ADDR bytes = address.toIPv6Address();
    for (int i = 8; i < 16; ++i)
        bytes[i] = 0;
    return QHostAddress(bytes).toString() + QStringLiteral("/64");
}

LoginThrottle::Wait LoginThrottle::wait(const QString &client, qint64 now) const
{
    const QString group = Group(client);
    if (m_checking.contains(group)) return {FirstDelayMs, false};
    qint64 own = 0;
    if (const auto it = m_clients.constFind(group); it != m_clients.constEnd())
        own = qMax<qint64>(0, it->nextTry - now);
    const qint64 overall = overallWaitMs(now);
    return overall > own ? Wait{overall, true} : Wait{own, false};
}

qint64 LoginThrottle::overallWaitMs(qint64 now) const
{
    if (m_checking.size() >= MaxChecking) return FirstDelayMs;
    size_t first = 0;
    while (first < m_recent.size() && now - m_recent[first] >= OverallWindowMs)
        ++first;
    // Checks under way may all fail: they count as failures already. The try may come once enough of
    // the failures have grown older than the window.
    const size_t over = m_recent.size() - first + size_t(m_checking.size());
    if (over < size_t(OverallFailures)) return 0;
    const size_t leaving = first + over - size_t(OverallFailures);
    if (leaving >= m_recent.size()) return FirstDelayMs;
    return qMax<qint64>(1, m_recent[leaving] + OverallWindowMs - now);
}

void LoginThrottle::checking(const QString &client)
{
    m_checking.insert(Group(client));
}

qint64 LoginThrottle::failed(const QString &client, qint64 now)
{
    const QString group = Group(client);
    m_checking.remove(group);
    while (!m_recent.empty() && now - m_recent.front() >= OverallWindowMs)
        m_recent.pop_front();
    m_recent.push_back(now);
    if (m_recent.size() > size_t(OverallFailures)) m_recent.pop_front();
    auto it = m_clients.find(group);
    if (it == m_clients.end()) {
        makeRoom(now);
        it = m_clients.insert(group, Record{});
    }
    it->delay = it->delay == 0 ? FirstDelayMs : qMin(it->delay * 2, MaxDelayMs);
    it->nextTry = now + it->delay;
    return it->delay;
}

void LoginThrottle::succeeded(const QString &client)
{
    const QString group = Group(client);
    m_checking.remove(group);
    m_clients.remove(group);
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
