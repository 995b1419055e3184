// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileLock.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

FileLock::Result FileLock::tryAcquire(const QString &path)
{
    release();
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return error == EWOULDBLOCK ? Busy : Unavailable;
    }
    m_fd = fd;
    return Acquired;
}

void FileLock::release()
{
    // The file stays: removing it would let a newcomer lock a fresh file while another waits on the old.
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

bool FileLock::write(const QByteArray &content)
{
    if (m_fd < 0 || ::ftruncate(m_fd, 0) != 0) return false;
    return ::pwrite(m_fd, content.constData(), size_t(content.size()), 0) == content.size();
}

bool FileLock::isHeld(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}
