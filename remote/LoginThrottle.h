// SPDX-License-Identifier: GPL-3.0-or-later
// Slows password guessing per client address: after a failed login the address must wait 1 s before its
// next try, twice as long after each further failure, at most 60 s; a good login clears its record.
// Records of addresses quiet for an hour are forgotten, and at most MaxClients are kept (the stalest
// goes first), so the table stays small whatever the clients do.
#pragma once

#include <QHash>
#include <QString>

class LoginThrottle
{
  public:
    static constexpr qint64 FirstDelayMs = 1000, MaxDelayMs = 60000, ForgetMs = 3600000;
    static constexpr int MaxClients = 4096;

    // How long `client` must still wait before a try, 0 when it may try now.
    qint64 waitMs(const QString &client, qint64 now) const;
    // Records a failed try; returns the wait it sets.
    qint64 failed(const QString &client, qint64 now);
    void succeeded(const QString &client) { m_clients.remove(client); }

  private:
    struct Record
    {
        qint64 nextTry = 0;
        qint64 delay = 0;
    };
    void makeRoom(qint64 now);

    QHash<QString, Record> m_clients;
};
