// SPDX-License-Identifier: GPL-3.0-or-later
// The one copy in memory of a settings file, per path: read from the disk once, answered from memory,
// and written back once per batch of changes (see SettingsBatch) or at once for a change outside a batch.
// The copy is read again only when the file on the disk is not the one last read or written (another
// program or a person changed it) and no change of this program waits to be written.
//
// Only a regular file is read, without blocking, and at most MaxFileSize bytes of it: a FIFO, a device, a
// folder or a larger file is unreadable. An unreadable file reads as empty and is never written over; the
// log says so once for as long as it stays so. A write that would make the file larger than MaxFileSize is
// refused as a failed write is (logged once, the old file kept, tried again with the next batch), so that
// the program never writes a file it would not read.
//
// A file read that other users could read is made its owner's alone (see KeepPrivate).
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <sys/types.h>

class SettingsDocument
{
  public:
    static constexpr qint64 MaxFileSize = 8 * 1024 * 1024;

    // The copy of the file at `path` (made absolute), brought up to date with the disk.
    static SettingsDocument &of(const QString &path);
    // Writes every copy whose changes wait; false when any write fails (those are tried again later).
    static bool flushAll();
    // Forgets every copy: the next use reads the disk again.
    static void forgetAll();

    const QString &path() const { return m_path; }
    // The content without a leading byte-order mark ("" for a missing or unreadable file), and its lines.
    const QByteArray &content() const { return m_content; }
    const QList<QByteArrayView> &lines();
    bool readable() const { return m_readable; }

    // Takes `content` as the new content (the byte-order mark stays); written now unless a batch is open.
    // False when the file is unreadable or the write fails or is refused (the content too large).
    bool replace(const QByteArray &content);
    // Writes the waiting change, if any.
    bool flush();

  private:
    // What tells one state of the file on the disk from another.
    struct Identity
    {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        qint64 size = 0;
        qint64 modified = 0;
        qint64 changed = 0;
        bool operator==(const Identity &) const = default;
    };

    explicit SettingsDocument(const QString &path) : m_path(path) {}
    void refresh();
    void load();
    void setUnreadable(const QByteArray &why);
    static bool identify(const QByteArray &name, Identity &identity);

    QString m_path;
    QByteArray m_content;
    QByteArray m_mark;
    QList<QByteArrayView> m_lines;
    bool m_linesReady = false;
    bool m_loaded = false;
    bool m_readable = true;
    bool m_dirty = false;
    bool m_failing = false;
    // Why the file was last found unreadable ("" since it was read).
    QByteArray m_reported;
    Identity m_identity;
};
