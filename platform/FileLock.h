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

    // Creates the file (mode 0600) when missing. False when another holder, in this process or another
    // one, has the lock, or when the file cannot be opened.
    bool tryAcquire(const QString &path);
    void release();
    bool held() const { return m_fd >= 0; }

  private:
    int m_fd = -1;
};
