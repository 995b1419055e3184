// SPDX-License-Identifier: GPL-3.0-or-later
// Slows password guessing. Per client group (an IPv4 address, or the /64 an IPv6 address lies in, since
// one station holds a whole /64): after a failed login the group must wait 1 s before its next try, twice
// as long after each further failure, at most 60 s; a good login clears its record. Over all clients
// together: once OverallFailures logins failed within OverallWindowMs, every login waits until the oldest
// of them is that old. A group with a password check under way waits for its end, and at most MaxChecking
// checks run at once. Records of groups quiet for an hour are forgotten, and at most MaxClients are kept
// (the stalest goes first), so the table stays small whatever the clients do.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <deque>

class LoginThrottle
{
  public:
    static constexpr qint64 FirstDelayMs = 1000, MaxDelayMs = 60000, ForgetMs = 3600000;
    static constexpr int MaxClients = 4096;
    static constexpr int OverallFailures = 10;
    static constexpr qint64 OverallWindowMs = 60000;
    static constexpr int MaxChecking = 4;

    // The group `client` (an address as text) counts in: the IPv4 address (an IPv4-mapped IPv6 address
    // too), or the IPv6 address's first 64 bits ("2001:db8:1:2::/64"); anything else as it stands.
    static QString Group(const QString &client);

    struct Wait
    {
        qint64 ms = 0;
        // Whether the wait is the limit over all clients rather than this client's own.
        bool overall = false;
    };
    // How long `client` must still wait before a try; 0 ms when it may try now.
    Wait wait(const QString &client, qint64 now) const;
    // A password check for `client` began; it ends with failed() or succeeded().
    void checking(const QString &client);
    // Records a failed try; returns the wait it sets for the client.
    qint64 failed(const QString &client, qint64 now);
    void succeeded(const QString &client);

  private:
    struct Record
    {
        qint64 nextTry = 0;
        qint64 delay = 0;
    };
    void makeRoom(qint64 now);
    qint64 overallWaitMs(qint64 now) const;

    QHash<QString, Record> m_clients;
    QSet<QString> m_checking;
    // The times of the failures within the last OverallWindowMs, oldest first.
    std::deque<qint64> m_recent;
};
