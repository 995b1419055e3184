// SPDX-License-Identifier: GPL-3.0-or-later
// The line model of a private-profile settings file: "[Section]" lines and "key=value" lines.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// The lines of a file without their line ends (CR LF or LF). A final line without a line end counts.
QList<QByteArrayView> SplitProfileLines(const QByteArray &content);

// Finds one key of one section, line by line. Section and key names are compared without regard to
// ASCII case, spaces around names and values are ignored (one pair of double quotes around a value is
// taken away, keeping the spaces inside), ";" lines are comments and lines that are
// neither sections nor keys are passed over. The first matching key line in any section of that name
// wins; a file may repeat a section.
class ProfileScan
{
  public:
    ProfileScan(QByteArrayView section, QByteArrayView key);

    // Takes the next line; returns false once the key is found and no further line is needed.
    bool feed(QByteArrayView line, qsizetype index);

    bool found() const { return m_keyLine >= 0; }
    qsizetype keyLine() const { return m_keyLine; }
    // The key's name as the file spells it, and its value.
    QByteArray keyName() const { return m_keyName; }
    QByteArray value() const { return m_value; }
    // The line after which a new key of the section goes: the last line of the first section of that
    // name that is neither blank nor a comment (the section line itself at least); -1 when the file has
    // no such section.
    qsizetype sectionEnd() const { return m_sectionEnd; }

  private:
    void enterSection(QByteArrayView name, qsizetype index);
    bool matchKey(QByteArrayView line, qsizetype index);

    QByteArrayView m_section;
    QByteArrayView m_key;
    bool m_inSection = false;
    bool m_inFirstSection = false;
    qsizetype m_sectionEnd = -1;
    qsizetype m_keyLine = -1;
    QByteArray m_keyName;
    QByteArray m_value;
};

// Compares two names without regard to ASCII case; other bytes must be equal.
bool SameProfileName(QByteArrayView a, QByteArrayView b);
