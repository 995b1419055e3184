// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/AtomicSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool failed(QString *error, const char *step)
{
    if (error)
        *error = QStringLiteral("%1: %2").arg(QLatin1String(step), QString::fromLocal8Bit(strerror(errno)));
    return false;
}

// The file that is really replaced: the target of a link (also of a link to a file not made yet).
QByteArray finalName(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink()) return QFile::encodeName(path);
    const QString target = info.canonicalFilePath();
    return QFile::encodeName(target.isEmpty() ? info.symLinkTarget() : target);
}

constexpr mode_t PrivateMode = 0600;
const char *const TemporaryMark = ".quiven-save-";

// ".<name>.quiven-save-XXXXXX" in the folder of `name`, for mkostemp.
QByteArray temporaryTemplate(const QByteArray &name)
{
    const qsizetype slash = name.lastIndexOf('/');
    return name.left(slash + 1) + '.' + name.mid(slash + 1) + TemporaryMark + "XXXXXX";
}

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t done = ::write(fd, at, size_t(left));
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) {
            if (done == 0) errno = EIO;
            return false;
        }
        at += done;
        left -= done;
    }
    return true;
}

// A new temporary file beside `name`, locked for as long as it is open: the clean-up at start leaves a
// locked one alone. One that a clean-up removed before the lock was taken is made again.
int createTemporary(const QByteArray &name, QByteArray &temporary)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        temporary = temporaryTemplate(name);
        const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
        if (fd < 0) return -1;
        struct stat st = {};
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0) return fd;
        ::close(fd);
    }
    errno = EAGAIN;
    return -1;
}

// The rename itself reaches the disk with the folder's entry; a failure here loses no data.
void syncFolder(const QByteArray &name)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(QFile::decodeName(name)).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Holds the temporary file until the save is over; removes it unless it was renamed.
struct Temporary
{
    int fd = -1;
    QByteArray name;
    bool renamed = false;
    ~Temporary()
    {
        const int saved = errno;
        if (!renamed && !name.isEmpty()) ::unlink(name.constData());
        if (fd >= 0) ::close(fd);
        errno = saved;
    }
};

// The names temporaryTemplate gives, whatever the file saved.
const QRegularExpression &temporaryName()
{
    static const QRegularExpression pattern(QStringLiteral("^\\..+") +
                                            QRegularExpression::escape(QLatin1String(TemporaryMark)) +
                                            QStringLiteral("[A-Za-z0-9]{6}$"));
    return pattern;
}

// Removes `path` when it is a regular file of this user that no save holds locked.
void removeWhenStale(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat held = {}, named = {};
    const bool stale = ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid() &&
                       ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(name.constData(), &named) == 0 &&
                       named.st_dev == held.st_dev && named.st_ino == held.st_ino;
    if (stale) ::unlink(name.constData());
    ::close(fd);
}

} // namespace

bool SaveAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    const QByteArray name = finalName(path);
    Temporary temporary;
    temporary.fd = createTemporary(name, temporary.name);
    if (temporary.fd < 0) {
        temporary.name.clear();
        return failed(error, "create");
    }
    if (::fchmod(temporary.fd, PrivateMode) != 0) return failed(error, "permissions");
    if (!writeAll(temporary.fd, bytes)) return failed(error, "write");
    if (::fsync(temporary.fd) != 0) return failed(error, "sync");
    if (::rename(temporary.name.constData(), name.constData()) != 0) return failed(error, "rename");
    temporary.renamed = true;
    const int fd = temporary.fd;
    temporary.fd = -1;
    if (::close(fd) != 0) return failed(error, "close");
    syncFolder(name);
    return true;
}

bool SaveAndReport(const QString &path, const QByteArray &bytes, bool &failing)
{
    QString error;
    const bool saved = SaveAtomically(path, bytes, &error);
    return ReportSave(path, saved ? QString() : error, failing);
}

bool ReportSave(const QString &path, const QString &why, bool &failing)
{
    const bool saved = why.isEmpty();
    if (!saved && !failing)
        qWarning("quiven: cannot save %s (%s); the old file is kept and the save is tried again later",
                 qUtf8Printable(path), qUtf8Printable(why));
    else if (saved && failing)
        qInfo("quiven: %s saved again", qUtf8Printable(path));
    failing = !saved;
    return saved;
}

bool KeepPrivate(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const auto openToOthers = [](const struct stat &st) {
        return S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) != 0;
    };
    // Looked at first without opening it: most of the time there is nothing to do.
    struct stat named = {};
    if (::lstat(name.constData(), &named) != 0 || !openToOthers(named)) return false;
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st = {};
    const bool changed = ::fstat(fd, &st) == 0 && openToOthers(st) && ::fchmod(fd, st.st_mode & 07700) == 0;
    ::close(fd);
    return changed;
}

void RemoveStaleSaves(const QString &folder)
{
    const QDir dir(folder);
    for (const QString &entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (temporaryName().match(entry).hasMatch()) removeWhenStale(dir.filePath(entry));
}
