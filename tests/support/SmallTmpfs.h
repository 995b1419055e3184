// SPDX-License-Identifier: GPL-3.0-or-later
// A small tmpfs mounted on a folder for as long as the object lives: a file system that a test can fill
// up, so that writes fail with ENOSPC as on a full disk. Mounting needs root (the CI runs the tests as
// root); where it is refused, mounted() is false and reason() says why.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

class SmallTmpfs
{
  public:
    explicit SmallTmpfs(const QString &folder) : m_folder(folder)
    {
        QDir().mkpath(folder);
        const QByteArray path = QFile::encodeName(folder);
        if (::mount("tmpfs", path.constData(), "tmpfs", 0, "size=64k,mode=0755") == 0)
            m_mounted = true;
        else
            m_reason =
                "cannot mount a tmpfs here (" + QByteArray(std::strerror(errno)) + "); mounting needs root";
    }
    ~SmallTmpfs()
    {
        if (m_mounted) ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    }
    SmallTmpfs(const SmallTmpfs &) = delete;
    SmallTmpfs &operator=(const SmallTmpfs &) = delete;

    bool mounted() const { return m_mounted; }
    const QByteArray &reason() const { return m_reason; }
    QString filePath(const QString &name) const { return m_folder + QLatin1Char('/') + name; }

    // Fills the file system with a file of its own until no byte more fits; true when it is full.
    bool fill() const
    {
        const int fd = ::open(QFile::encodeName(filePath(QStringLiteral("filler"))).constData(),
                              O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        const QByteArray block(4096, 'f');
        while (::write(fd, block.constData(), size_t(block.size())) > 0) {
        }
        const bool full = errno == ENOSPC;
        ::close(fd);
        return full;
    }
    // Makes room again.
    void empty() const { QFile::remove(filePath(QStringLiteral("filler"))); }

  private:
    QString m_folder;
    bool m_mounted = false;
    QByteArray m_reason;
};
