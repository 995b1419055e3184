// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/PasswordCheck.h"

#include "shared/RemoteSecrets.h"

PasswordCheck::~PasswordCheck()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void PasswordCheck::verify(const QString &password, const QByteArray &stored, Done done)
{
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(Job{password, stored, std::move(done)});
    }
    // Started when first needed: a server nobody logs in to keeps one thread.
    if (!m_thread.joinable()) m_thread = std::thread(&PasswordCheck::run, this);
    m_wake.notify_one();
}

void PasswordCheck::run()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_stopping) return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        const bool matches = RemoteSecrets::VerifyPassword(job.password, job.stored);
        // Queued to this object's thread; dropped when the object is destroyed first.
        QMetaObject::invokeMethod(
            this, [done = std::move(job.done), matches] { done(matches); }, Qt::QueuedConnection);
    }
}
