// The position memory of a window: the integer keys "Left", "Top", "Width" and "Height" of one section of
// a settings file in the program folder.
#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

class WindowPlacement
{
  public:
    // `property` is "<file>.ini\<section>", for example "rds.ini\General window". Only the file's name is
    // used: the file is always in the program folder. A property of another form remembers nothing.
    explicit WindowPlacement(const QByteArray &property);

    bool valid() const { return !m_fileName.isEmpty(); }
    // The settings file's full path and the section.
    QString filePath() const;
    const QByteArray &section() const { return m_section; }

    // Moves and sizes the window as stored; a missing key keeps the window's current value. Only the
    // first call does anything (call it when the window is first shown).
    void restore(QWidget *window);
    // Writes all four keys from the window's current position and size.
    void save(QWidget *window) const;

  private:
    QString m_fileName;
    QByteArray m_section;
    bool m_restored = false;
};
