// A settings file of the private-profile form ("[Section]" and "key=value" lines, Windows-1251 texts),
// read and written one key at a time. Every operation opens the file anew; nothing is cached.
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

    // The value of the key, "" when the file, the section or the key is missing.
    QByteArray readText(const QByteArray &section, const QByteArray &key) const;
    // An optional "-" and the decimal digits up to the first other character (0 when there are none);
    // `def` when the key is missing.
    int32_t readInteger(const QByteArray &section, const QByteArray &key, int32_t def) const;
    // Sets the key, creating the file and the section when they are missing and keeping every other line.
    // The file is replaced atomically: a write that fails leaves the old file as it was; a write that would
    // not change a byte leaves the file untouched. Returns false on failure. A line break in a name or the
    // value ends it, so a value can never add lines of its own.
    bool write(const QByteArray &section, const QByteArray &key, const QByteArray &value) const;
    // Removes the key's line; true when the key is gone afterwards (also when it was never there).
    bool remove(const QByteArray &section, const QByteArray &key) const;

  private:
    // The content without a leading byte-order mark; `mark` receives the mark ("" when there is none).
    bool load(QByteArray &content, QByteArray *mark = nullptr) const;
    // Writes `mark` and then `content`, so that a rewrite keeps the file's byte-order mark.
    bool save(const QByteArray &mark, const QByteArray &content) const;

    QString m_path;
};

// The integer reading of a settings value: optional "-", then decimal digits (32-bit, wrapping).
int32_t ProfileInteger(const QByteArray &value);
