// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/ProfileScan.h"

namespace {

char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// The name of a section line ("[name]", spaces allowed around it and the name), or a null view.
QByteArrayView sectionName(QByteArrayView trimmed)
{
    if (!trimmed.startsWith('[')) return {};
    const qsizetype close = trimmed.lastIndexOf(']');
    if (close < 0) return {};
    const QByteArrayView name = trimmed.sliced(1, close - 1).trimmed();
    return name.isNull() ? QByteArrayView("") : name;
}

} // namespace

bool SameProfileName(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

QList<QByteArrayView> SplitProfileLines(const QByteArray &content)
{
    QList<QByteArrayView> lines;
    const QByteArrayView all(content);
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype end = all.indexOf('\n', start);
        const qsizetype next = end < 0 ? all.size() : end + 1;
        if (end < 0) end = all.size();
        if (end > start && all[end - 1] == '\r') --end;
        lines.append(all.sliced(start, end - start));
        start = next;
    }
    return lines;
}

ProfileScan::ProfileScan(QByteArrayView section, QByteArrayView key)
    : m_section(section.trimmed()), m_key(key.trimmed())
{
}

bool ProfileScan::feed(QByteArrayView line, qsizetype index)
{
    const QByteArrayView trimmed = line.trimmed();
    const QByteArrayView name = sectionName(trimmed);
    if (!name.isNull()) {
        enterSection(name, index);
        return true;
    }
    if (m_inFirstSection && !trimmed.isEmpty() && !trimmed.startsWith(';')) m_sectionEnd = index;
    return !(m_inSection && matchKey(trimmed, index));
}

void ProfileScan::enterSection(QByteArrayView name, qsizetype index)
{
    m_inSection = SameProfileName(name, m_section);
    m_inFirstSection = m_inSection && m_sectionEnd < 0;
    if (m_inFirstSection) m_sectionEnd = index;
}

bool ProfileScan::matchKey(QByteArrayView line, qsizetype index)
{
    if (line.startsWith(';')) return false;
    const qsizetype equals = line.indexOf('=');
    if (equals < 0) return false;
    const QByteArrayView name = line.first(equals).trimmed();
    if (!SameProfileName(name, m_key)) return false;
    m_keyLine = index;
    m_keyName = name.toByteArray();
    QByteArrayView value = line.sliced(equals + 1).trimmed();
    // One pair of double quotes around the value keeps the spaces inside it.
    if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
        value = value.sliced(1, value.size() - 2);
    m_value = value.toByteArray();
    return true;
}
