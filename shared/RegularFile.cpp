// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray withReason(const char *what)
{
    return QByteArray(what) + " (" + std::strerror(errno) + ')';
}

// Reads up to `limit` bytes; false on a read error.
bool readUpTo(int fd, qint64 limit, QByteArray &bytes)
{
    bytes.resize(qsizetype(limit));
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        filled += got;
    }
    bytes.resize(filled);
    bytes.squeeze();
    return true;
}

} // namespace

QByteArray SizeText(qint64 bytes)
{
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0) return QByteArray::number(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return QByteArray::number(bytes >> 10) + " KiB";
    return QByteArray::number(bytes) + " bytes";
}

FileRead ReadRegularFile(const QByteArray &name, qint64 limit, Oversize oversize)
{
    FileRead result;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return result;
        result.outcome = FileRead::Unreadable;
        result.fault = withReason("cannot be opened");
        return result;
    }
    struct stat st = {};
    result.outcome = FileRead::Unreadable;
    // One byte more than the bound shows a larger file when it is refused.
    const qint64 wanted = oversize == Oversize::Refuse ? limit + 1 : limit;
    if (::fstat(fd, &st) != 0)
        result.fault = withReason("cannot be examined");
    else if (!S_ISREG(st.st_mode))
        result.fault = "is not a regular file";
    else if (!readUpTo(fd, wanted, result.bytes))
        result.fault = withReason("cannot be read");
    else if (result.bytes.size() > limit)
        result.fault = "is larger than " + SizeText(limit);
    else
        result.outcome = FileRead::Read;
    ::close(fd);
    if (result.outcome != FileRead::Read) result.bytes.clear();
    return result;
}
