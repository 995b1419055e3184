// SPDX-License-Identifier: GPL-3.0-or-later
// An exclusive advisory lock on a file (flock), held until release() or destruction. The kernel drops it
// when the holding process ends in any way, so an owner that crashed never leaves a stale lock behind.
#pragma once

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

  private:
    int m_fd = -1;
};
