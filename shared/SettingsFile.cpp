// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/SettingsFile.h"

#include "shared/ProfileScan.h"
#include "shared/SettingsDocument.h"

namespace {

struct Lookup
{
    QList<QByteArrayView> lines;
    qsizetype keyLine = -1;
    qsizetype sectionEnd = -1;
    QByteArray keyName;
    QByteArray value;
};

Lookup lookUp(SettingsDocument &document, const QByteArray &section, const QByteArray &key)
{
    Lookup result;
    result.lines = document.lines();
    ProfileScan scan(section, key);
    for (qsizetype i = 0; i < result.lines.size() && scan.feed(result.lines.at(i), i); ++i) {
    }
    result.keyLine = scan.keyLine();
    result.sectionEnd = scan.sectionEnd();
    result.keyName = scan.keyName();
    result.value = scan.value();
    return result;
}

// The text up to the first line break.
QByteArray firstLine(const QByteArray &text)
{
    qsizetype end = 0;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n')
        ++end;
    return text.first(end);
}

// The value as the line holds it: in double quotes when spaces at its ends would otherwise be lost on
// reading, or when it is itself quoted (the reader takes one pair of quotes away).
QByteArray storedValue(const QByteArray &value)
{
    if (value.isEmpty()) return value;
    const bool spaced = QByteArrayView(value).trimmed().size() != value.size();
    const bool quoted = value.size() >= 2 && value.startsWith('"') && value.endsWith('"');
    return spaced || quoted ? '"' + value + '"' : value;
}

QByteArray joinLines(const QList<QByteArrayView> &lines)
{
    QByteArray out;
    qsizetype size = 0;
    for (const QByteArrayView &line : lines)
        size += line.size() + 2;
    out.reserve(size);
    for (const QByteArrayView &line : lines) {
        out.append(line);
        out.append("\r\n", 2);
    }
    return out;
}

} // namespace

int32_t ProfileInteger(const QByteArray &value)
{
    const bool negative = value.startsWith('-');
    uint32_t result = 0;
    for (qsizetype i = negative ? 1 : 0; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i)
        result = result * 10u + uint32_t(value[i] - '0');
    return int32_t(negative ? 0u - result : result);
}

QByteArray SettingsFile::readText(const QByteArray &section, const QByteArray &key) const
{
    SettingsDocument &document = SettingsDocument::of(m_path);
    const QByteArray value = lookUp(document, section, key).value;
    return value.isNull() ? QByteArray("") : value.left(MaxTextLength);
}

int32_t SettingsFile::readInteger(const QByteArray &section, const QByteArray &key, int32_t def) const
{
    SettingsDocument &document = SettingsDocument::of(m_path);
    const Lookup found = lookUp(document, section, key);
    return found.keyLine < 0 ? def : ProfileInteger(found.value);
}

bool SettingsFile::write(const QByteArray &section, const QByteArray &key, const QByteArray &value) const
{
    SettingsDocument &document = SettingsDocument::of(m_path);
    if (!document.readable()) return false;
    const QByteArray sectionName = firstLine(section).trimmed();
    const QByteArray keyName = firstLine(key).trimmed();
    Lookup found = lookUp(document, sectionName, keyName);
    const QByteArray keyLine =
        (found.keyLine >= 0 ? found.keyName : keyName) + '=' + storedValue(firstLine(value));
    const QByteArray sectionLine = '[' + sectionName + ']';
    if (found.keyLine >= 0) {
        found.lines[found.keyLine] = keyLine;
    } else if (found.sectionEnd >= 0) {
        found.lines.insert(found.sectionEnd + 1, keyLine);
    } else {
        if (!found.lines.isEmpty() && !found.lines.last().trimmed().isEmpty())
            found.lines.append(QByteArrayView(""));
        found.lines.append(sectionLine);
        found.lines.append(keyLine);
    }
    // A value written again unchanged leaves the file alone: a save of every page writes many keys.
    return document.replace(joinLines(found.lines));
}

bool SettingsFile::remove(const QByteArray &section, const QByteArray &key) const
{
    SettingsDocument &document = SettingsDocument::of(m_path);
    if (!document.readable()) return false;
    Lookup found = lookUp(document, section, key);
    if (found.keyLine < 0) return true;
    found.lines.removeAt(found.keyLine);
    return document.replace(joinLines(found.lines));
}
