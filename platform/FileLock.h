// SPDX-License-Identifier: GPL-3.0-or-later
// An exclusive advisory lock on a file (flock), held until release() or destruction. The kernel drops it
// when the holding process ends in any way, so an owner that crashed never leaves a stale lock behind.
#pragma once

#include <QByteArray>
#include <QString>

class FileLock
{
  public:
    FileLock() = default;
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;
    ~FileLock() { release(); }

    enum Result { Acquired, Busy, Unavailable };
    // Creates the file (mode 0600) when missing. Busy when another holder, in this process or another
    // one, has the lock; Unavailable when the file cannot be opened or locked (errno tells why).
    Result tryAcquire(const QString &path);
    void release();
    bool held() const { return m_fd >= 0; }
    // Replaces what the file holds with `content`; only while held. False when it could not be written.
    bool write(const QByteArray &content);
    // Whether someone, in this process or another one, holds the lock of the file at `path` now. Asked
    // with a shared lock taken and dropped at once, so that two who ask never stand in each other's way;
    // a file that is not there is not held.
    static bool isHeld(const QString &path);

  private:
    int m_fd = -1;
};
