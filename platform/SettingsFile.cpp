#include "platform/SettingsFile.h"

#include "platform/ProfileScan.h"

#include <QFile>
#include <QSaveFile>

namespace {

constexpr QByteArrayView ByteOrderMark("\xEF\xBB\xBF");

struct Lookup
{
    QList<QByteArrayView> lines;
    qsizetype keyLine = -1;
    qsizetype sectionEnd = -1;
    QByteArray keyName;
    QByteArray value;
};

Lookup lookUp(const QByteArray &content, const QByteArray &section, const QByteArray &key)
{
    Lookup result;
    result.lines = SplitProfileLines(content);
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

bool SettingsFile::load(QByteArray &content, QByteArray *mark) const
{
    QFile file(m_path);
    if (!file.exists()) {
        content.clear();
        return true;
    }
    if (!file.open(QIODevice::ReadOnly)) return false;
    content = file.readAll();
    // A UTF-8 byte-order mark (some editors write one) is no part of the first line.
    const bool marked = content.startsWith(ByteOrderMark);
    if (marked) content.remove(0, ByteOrderMark.size());
    if (mark) *mark = marked ? QByteArray(ByteOrderMark.data(), ByteOrderMark.size()) : QByteArray();
    return file.error() == QFileDevice::NoError;
}

bool SettingsFile::save(const QByteArray &mark, const QByteArray &content) const
{
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(mark) != mark.size() || file.write(content) != content.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QByteArray SettingsFile::readText(const QByteArray &section, const QByteArray &key) const
{
    QByteArray content;
    if (!load(content)) return QByteArray("");
    const QByteArray value = lookUp(content, section, key).value;
    return value.isNull() ? QByteArray("") : value.left(MaxTextLength);
}

int32_t SettingsFile::readInteger(const QByteArray &section, const QByteArray &key, int32_t def) const
{
    QByteArray content;
    if (!load(content)) return def;
    const Lookup found = lookUp(content, section, key);
    return found.keyLine < 0 ? def : ProfileInteger(found.value);
}

bool SettingsFile::write(const QByteArray &section, const QByteArray &key, const QByteArray &value) const
{
    QByteArray content, mark;
    if (!load(content, &mark)) return false;
    const QByteArray sectionName = firstLine(section).trimmed();
    const QByteArray keyName = firstLine(key).trimmed();
    Lookup found = lookUp(content, sectionName, keyName);
    const QByteArray keyLine = (found.keyLine >= 0 ? found.keyName : keyName) + '=' + firstLine(value);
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
    // A value written again unchanged leaves the file alone: a save of every page writes many keys, and
    // each rewrite waits for the disk.
    const QByteArray updated = joinLines(found.lines);
    return updated == content || save(mark, updated);
}

bool SettingsFile::remove(const QByteArray &section, const QByteArray &key) const
{
    QByteArray content, mark;
    if (!load(content, &mark)) return false;
    Lookup found = lookUp(content, section, key);
    if (found.keyLine < 0) return true;
    found.lines.removeAt(found.keyLine);
    return save(mark, joinLines(found.lines));
}
