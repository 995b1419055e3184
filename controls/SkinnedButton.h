// SPDX-License-Identifier: GPL-3.0-or-later
// The widget of the skinned button: a push button that paints its own face (a vertical gradient from a
// light top to the face colour, a thin rounded frame with a shadow line along its bottom, the caption or
// picture in the middle) in the colours of its current state: disabled, pressed, under the mouse, with the
// keyboard focus, or normal. Painted by code, it needs no style sheet, whose parsing and per-widget caches
// cost time and memory at start.
#pragma once

#include <QColor>
#include <QPushButton>

#include <array>

class TSkinnedButton : public QPushButton
{
  public:
    enum State { Normal, Hover, Pressed, Disabled, Focus, StateCount };
    struct Face
    {
        QColor light, frame, face, text, shadow;
    };

    explicit TSkinnedButton(QWidget *parent);

    void setFaces(const std::array<Face, StateCount> &faces);
    const Face &face(State state) const { return m_faces[state]; }

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    // The state whose colours show: disabled, then pressed, then mouse over, then focus win.
    State currentState() const;

    std::array<Face, StateCount> m_faces{};
};
