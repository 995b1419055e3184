// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ExternalText.h"

#include "platform/Codepage.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads up to `limit` bytes; false on a read error.
bool readHead(int fd, qsizetype limit, QByteArray &out)
{
    out.resize(limit);
    qsizetype filled = 0;
    while (filled < limit) {
        const ssize_t n = ::read(fd, out.data() + filled, size_t(limit - filled));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        filled += n;
    }
    out.resize(filled);
    return true;
}

// A text cut at the limit may end inside a UTF-8 sequence; those bytes go, so that the rest still reads
// as UTF-8.
void dropCutSequence(QByteArray &text)
{
    const qsizetype size = text.size();
    for (qsizetype back = 1; back <= 3 && back <= size; ++back) {
        const auto c = static_cast<unsigned char>(text[size - back]);
        if ((c & 0xC0) == 0x80) continue; // a continuation byte: look further back
        const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (length > back) text.chop(back);
        return;
    }
}

} // namespace

QByteArray JoinLinesCrLf(const QByteArray &text)
{
    const qsizetype size = text.size();
    // A lone CR or LF becomes two bytes, so the result is at most one byte longer for each.
    qsizetype ends = 0;
    for (const char c : text)
        ends += c == '\r' || c == '\n' ? 1 : 0;
    QByteArray out(size + ends, Qt::Uninitialized);
    char *to = out.data();
    for (qsizetype i = 0; i < size; ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            *to++ = c;
            continue;
        }
        if (c == '\r' && i + 1 < size && text[i + 1] == '\n') ++i;
        if (i + 1 < size) {
            *to++ = '\r';
            *to++ = '\n';
        }
    }
    out.truncate(to - out.constData());
    return out;
}

std::optional<QByteArray> ReadExternalText(const QString &path)
{
    if (path.isEmpty()) return std::nullopt;
    const QByteArray name = path.toLocal8Bit();
    // Non-blocking, so that a pipe with no writer cannot hold the window; only regular files are read.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info = {};
    QByteArray bytes;
    const bool ok =
        ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && readHead(fd, ExternalTextLimit, bytes);
    ::close(fd);
    if (!ok) return std::nullopt;
    if (bytes.size() == ExternalTextLimit) dropCutSequence(bytes);
    return JoinLinesCrLf(FromForeignText(bytes));
}
