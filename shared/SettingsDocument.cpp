// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/SettingsDocument.h"

#include "shared/AtomicSave.h"
#include "shared/ProfileScan.h"
#include "shared/RegularFile.h"
#include "shared/SettingsBatch.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <sys/stat.h>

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
    const int examineError = errno;
    if (m_loaded && known && now == m_identity) return;
    // A file that cannot be examined (a loop of links) is examined again at the next use.
    m_loaded = known;
    m_identity = now;
    if (!known) return setUnreadable("cannot be examined (" + QByteArray(std::strerror(examineError)) + ')');
    load();
}

void SettingsDocument::load()
{
    m_content.clear();
    m_mark.clear();
    m_linesReady = false;
    m_readable = true;
    m_reported.clear();
    if (!m_identity.exists) return;
    FileRead file = ReadRegularFile(QFile::encodeName(m_path), MaxFileSize, Oversize::Refuse);
    if (file.outcome == FileRead::Unreadable) return setUnreadable(file.fault);
    QByteArray &bytes = file.bytes;
    // A UTF-8 byte-order mark (some editors write one) is no part of the first line.
    if (bytes.startsWith(ByteOrderMark)) {
        m_mark = ByteOrderMark.toByteArray();
        bytes.remove(0, ByteOrderMark.size());
    }
    m_content = bytes;
    // It holds the remote control's secrets: a file other users could read (one written before the
    // program kept it private, or copied in) is made its owner's alone.
    if (!KeepPrivate(m_path)) return;
    qWarning("quiven: %s could be read by other users; it is now readable by its owner only",
             qUtf8Printable(m_path));
    identify(QFile::encodeName(m_path), m_identity);
}

void SettingsDocument::setUnreadable(const QByteArray &why)
{
    m_content.clear();
    m_mark.clear();
    m_linesReady = false;
    m_readable = false;
    // Said once for as long as the file stays so: the settings are read many times.
    if (why == m_reported) return;
    m_reported = why;
    qWarning("quiven: %s %s; its settings are not used and the file is left as it is", qUtf8Printable(m_path),
             why.constData());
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
    // A file larger than the bound would be unreadable at the next start: such a save is refused as a
    // failed one is, the old file kept and the change tried again with the next batch.
    if (m_mark.size() + m_content.size() > MaxFileSize) {
        ReportSave(m_path,
                   QStringLiteral("it would be larger than %1, the most that is read of it")
                       .arg(QLatin1String(SizeText(MaxFileSize))),
                   m_failing);
        return false;
    }
    if (!SaveAndReport(m_path, m_mark + m_content, m_failing)) return false;
    m_dirty = false;
    identify(QFile::encodeName(m_path), m_identity);
    return true;
}
