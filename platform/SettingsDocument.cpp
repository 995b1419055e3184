// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SettingsDocument.h"

#include "platform/AtomicSave.h"
#include "platform/ProfileScan.h"
#include "platform/SettingsBatch.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr QByteArrayView ByteOrderMark("\xEF\xBB\xBF");

std::map<QString, std::unique_ptr<SettingsDocument>> &documents()
{
    static std::map<QString, std::unique_ptr<SettingsDocument>> all;
    return all;
}

qint64 nanoseconds(const timespec &time)
{
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

// Reads up to `limit` + 1 bytes, so that a larger file shows itself.
bool readBounded(int fd, qint64 limit, QByteArray &bytes)
{
    bytes.resize(qsizetype(limit) + 1);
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

SettingsDocument &SettingsDocument::of(const QString &path)
{
    const QString key = QFileInfo(path).absoluteFilePath();
    std::unique_ptr<SettingsDocument> &slot = documents()[key];
    if (!slot) slot.reset(new SettingsDocument(key));
    slot->refresh();
    return *slot;
}

bool SettingsDocument::flushAll()
{
    bool all = true;
    for (auto &entry : documents())
        all = entry.second->flush() && all;
    return all;
}

void SettingsDocument::forgetAll()
{
    documents().clear();
}

const QList<QByteArrayView> &SettingsDocument::lines()
{
    if (!m_linesReady) {
        m_lines = SplitProfileLines(m_content);
        m_linesReady = true;
    }
    return m_lines;
}

bool SettingsDocument::identify(const QByteArray &name, Identity &identity)
{
    struct stat st = {};
    identity = Identity();
    if (::stat(name.constData(), &st) != 0) return errno == ENOENT || errno == ENOTDIR;
    identity = {
        true, st.st_dev, st.st_ino, qint64(st.st_size), nanoseconds(st.st_mtim), nanoseconds(st.st_ctim)};
    return true;
}

void SettingsDocument::refresh()
{
    // A change still to be written is this program's latest word on the file.
    if (m_dirty) return;
    Identity now;
    const bool known = identify(QFile::encodeName(m_path), now);
    if (m_loaded && known && now == m_identity) return;
    m_loaded = true;
    m_identity = now;
    if (!known) return setUnreadable("cannot be examined");
    load();
}

void SettingsDocument::load()
{
    m_content.clear();
    m_mark.clear();
    m_linesReady = false;
    m_readable = true;
    if (!m_identity.exists) return;
    // Not blocking: a FIFO would otherwise wait for a writer for ever.
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return setUnreadable("cannot be opened");
    struct stat st = {};
    QByteArray bytes;
    const char *fault = nullptr;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        fault = "is not a regular file";
    else if (!readBounded(fd, MaxFileSize, bytes))
        fault = "cannot be read";
    else if (bytes.size() > MaxFileSize)
        fault = "is larger than 8 MiB";
    ::close(fd);
    if (fault) return setUnreadable(fault);
    // A UTF-8 byte-order mark (some editors write one) is no part of the first line.
    if (bytes.startsWith(ByteOrderMark)) {
        m_mark = ByteOrderMark.toByteArray();
        bytes.remove(0, ByteOrderMark.size());
    }
    m_content = bytes;
}

void SettingsDocument::setUnreadable(const char *why)
{
    m_content.clear();
    m_mark.clear();
    m_linesReady = false;
    m_readable = false;
    qWarning("quiven: %s %s; its settings are not used and the file is left as it is", qUtf8Printable(m_path),
             why);
}

bool SettingsDocument::replace(const QByteArray &content)
{
    if (!m_readable) return false;
    if (content == m_content) return true;
    m_content = content;
    m_linesReady = false;
    m_dirty = true;
    return SettingsBatch::open() || flush();
}

bool SettingsDocument::flush()
{
    if (!m_dirty) return true;
    if (!SaveAndReport(m_path, m_mark + m_content, m_failing)) return false;
    m_dirty = false;
    identify(QFile::encodeName(m_path), m_identity);
    return true;
}
