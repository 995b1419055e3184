// The rds.ini reader: section and key lookup over any file content, and a write that must read back.
// Input: section NUL key NUL value NUL file content.
#include "FuzzInput.h"
#include "platform/ProfileScan.h"
#include "platform/SettingsFile.h"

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const QByteArray section = in.field();
    const QByteArray key = in.field();
    const QByteArray value = in.field();
    const QByteArray content = in.rest();

    const QList<QByteArrayView> lines = SplitProfileLines(content);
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
    const SettingsFile settings(path);
    FuzzCheck(settings.readText(section, key) == scan.value().left(SettingsFile::MaxTextLength) ||
                  !scan.found(),
              "file read equals the scan");
    settings.readInteger(section, key, 7);
    if (settings.write(section, key, value) && plainName(section, false) && plainName(key, true)) {
        const QByteArray expected = firstLine(value).trimmed().left(SettingsFile::MaxTextLength);
        FuzzCheck(settings.readText(section, key) == expected, "a written value reads back");
    }
    settings.remove(section, key);
    return 0;
}
