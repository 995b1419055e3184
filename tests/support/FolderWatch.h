// SPDX-License-Identifier: GPL-3.0-or-later
// Counts, with inotify, how often the files of a folder are opened and how often a file is renamed into a
// name of the folder (an atomic replacement), by any process, while the object lives.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QString>
#include <cstddef>
#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

class FolderWatch
{
  public:
    explicit FolderWatch(const QString &folder)
    {
        m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0)
            // Closes are watched too, though not counted: the kernel merges an event with an identical one
            // still unread before it, and a close between two opens keeps them apart.
            ::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(),
                                IN_OPEN | IN_CLOSE | IN_MOVED_TO);
    }
    ~FolderWatch()
    {
        if (m_fd >= 0) ::close(m_fd);
    }
    FolderWatch(const FolderWatch &) = delete;
    FolderWatch &operator=(const FolderWatch &) = delete;

    bool valid() const { return m_fd >= 0; }
    int opens(const QByteArray &name)
    {
        collect();
        return m_opens.value(name);
    }
    int replacements(const QByteArray &name)
    {
        collect();
        return m_moves.value(name);
    }

  private:
    void collect()
    {
        alignas(inotify_event) char buffer[64 * 1024];
        ssize_t got;
        while (m_fd >= 0 && (got = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                const QByteArray name(event->len ? event->name : "");
                if (event->mask & IN_OPEN) ++m_opens[name];
                if (event->mask & IN_MOVED_TO) ++m_moves[name];
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }

    int m_fd = -1;
    QHash<QByteArray, int> m_opens;
    QHash<QByteArray, int> m_moves;
};
