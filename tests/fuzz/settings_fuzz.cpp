// SPDX-License-Identifier: GPL-3.0-or-later
// The rds.ini reader: section and key lookup over any file content, the file opened as the program opens
// it, and a write (alone and in a batch) that must read back with every byte of the value's first line.
// Input: section NUL key NUL value NUL file content.
#include "FuzzInput.h"
#include "shared/ProfileScan.h"
#include "shared/SettingsBatch.h"
#include "shared/SettingsDocument.h"
#include "shared/SettingsFile.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// A name that the line form can hold unambiguously: no line break, no "=", not read as a comment or a
// section line.
bool plainName(const QByteArray &name, bool isKey)
{
    const QByteArray trimmed = name.trimmed();
    if (name.contains('\r') || name.contains('\n')) return false;
    if (!isKey) return true;
    return !trimmed.contains('=') && !trimmed.startsWith(';') && !trimmed.startsWith('[');
}

QByteArray firstLine(const QByteArray &text)
{
    qsizetype end = 0;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n')
        ++end;
    return text.left(end);
}

// The lines the reader sees: a UTF-8 byte-order mark at the start is no part of the first line.
QByteArray readerContent(const QByteArray &content)
{
    return content.startsWith("\xEF\xBB\xBF") ? content.mid(3) : content;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const QByteArray section = in.field();
    const QByteArray key = in.field();
    const QByteArray value = in.field();
    const QByteArray content = in.rest();

    const QByteArray seen = readerContent(content);
    const QList<QByteArrayView> lines = SplitProfileLines(seen);
    ProfileScan scan(section, key);
    for (qsizetype i = 0; i < lines.size() && scan.feed(lines.at(i), i); ++i) {
    }
    FuzzCheck(scan.sectionEnd() < lines.size() && scan.keyLine() < lines.size(), "line index in range");
    ProfileInteger(scan.value());

    static QTemporaryDir folder;
    const QString path = folder.filePath("rds.ini");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        return 0;
    file.close();
    // The file was just written anew, perhaps within the same tick of the file clock as the last one.
    SettingsDocument::forgetAll();
    const SettingsFile settings(path);
    FuzzCheck(settings.readText(section, key) == scan.value().left(SettingsFile::MaxTextLength) ||
                  !scan.found(),
              "file read equals the scan");
    FuzzCheck(settings.readInteger(section, key, 7) == (scan.found() ? ProfileInteger(scan.value()) : 7),
              "integer read equals the scan");
    const bool plain = plainName(section, false) && plainName(key, true);
    const QByteArray expected = firstLine(value).left(SettingsFile::MaxTextLength);
    if (settings.write(section, key, value) && plain) {
        FuzzCheck(settings.readText(section, key) == expected, "a written value reads back");
        SettingsDocument::forgetAll();
        FuzzCheck(settings.readText(section, key) == expected, "a written value reads back from the disk");
    }
    {
        const SettingsBatch batch;
        settings.write(section, key, value + "x");
    }
    SettingsDocument::forgetAll();
    if (plain)
        FuzzCheck(settings.readText(section, key) == firstLine(value + "x").left(SettingsFile::MaxTextLength),
                  "a value written in a batch reads back from the disk");
    settings.remove(section, key);
    return 0;
}
