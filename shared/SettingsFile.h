// SPDX-License-Identifier: GPL-3.0-or-later
// A settings file of the private-profile form ("[Section]" and "key=value" lines, Windows-1251 texts),
// read and written one key at a time. The keys are read from the file's one copy in memory and changes go
// to the disk at once, or once for a whole batch (see SettingsDocument and SettingsBatch).
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

class SettingsFile
{
  public:
    // At most this many characters of a text value are returned.
    static constexpr qsizetype MaxTextLength = 32767;

    explicit SettingsFile(const QString &path) : m_path(path) {}

    const QString &path() const { return m_path; }

    // The value of the key, "" when the file, the section or the key is missing. One pair of double quotes
    // around the value is taken away, so that "  JAZZ" keeps its spaces.
    QByteArray readText(const QByteArray &section, const QByteArray &key) const;
    // An optional "-" and the decimal digits up to the first other character (0 when there are none);
    // `def` when the key is missing.
    int32_t readInteger(const QByteArray &section, const QByteArray &key, int32_t def) const;
    // Sets the key, creating the file and the section when they are missing and keeping every other line.
    // The file is replaced atomically: a write that fails leaves the old file as it was; a write that would
    // not change a byte leaves the file untouched. Returns false on failure (inside a batch, the batch's
    // write may still fail). A line break in a name or the value ends it, so a value can never add lines
    // of its own. A value that begins or ends with a space, or is in double quotes itself, is written in
    // double quotes.
    bool write(const QByteArray &section, const QByteArray &key, const QByteArray &value) const;
    // Removes the key's line; true when the key is gone afterwards (also when it was never there).
    bool remove(const QByteArray &section, const QByteArray &key) const;

  private:
    QString m_path;
};

// The integer reading of a settings value: optional "-", then decimal digits (32-bit, wrapping).
int32_t ProfileInteger(const QByteArray &value);
