// SPDX-License-Identifier: GPL-3.0-or-later
// Checks login passwords on a thread of its own, one after the other, so that the hash's 60,000 rounds
// (about 150 ms) never hold the event loop that serves everyone else. The answer comes back on the
// thread that asked, through its event loop; none comes once the PasswordCheck is gone.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class PasswordCheck : public QObject
{
  public:
    using Done = std::function<void(bool matches)>;

    PasswordCheck() = default;
    ~PasswordCheck() override;

    // Checks `password` against `stored` (RemoteSecrets::VerifyPassword); `done` gets the result later.
    void verify(const QString &password, const QByteArray &stored, Done done);

  private:
    struct Job
    {
        QString password;
        QByteArray stored;
        Done done;
    };
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_stopping = false;
    std::thread m_thread;
};
