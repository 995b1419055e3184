// SPDX-License-Identifier: GPL-3.0-or-later
// The position memory of a window: the integer keys "Left", "Top", "Width" and "Height" of one section of
// a settings file in the program folder.
#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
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

    // Moves and sizes the window as stored; a missing key keeps the window's current value. A stored place
    // that shows too little of the window on every screen is moved onto the nearest screen. Only the first
    // call does anything (call it when the window is first shown).
    void restore(QWidget *window);
    // Writes all four keys from the window's current position and size.
    void save(QWidget *window) const;

  private:
    QString m_fileName;
    QByteArray m_section;
    bool m_restored = false;
};

// A place that shows at least a corner of the window (ReachableSide pixels each way, or the whole window
// when it is smaller) on one of `screens` stays as it is. Any other place (a settings file from a machine
// with more monitors) moves, keeping its size, into the screen nearest to it, as far as it fits; with no
// screens the place stays.
QRect ReachablePlace(const QRect &place, const QList<QRect> &screens);
constexpr int ReachableSide = 32;
