// SPDX-License-Identifier: GPL-3.0-or-later
// The widget of the skinned button: a push button that paints its own face (a vertical gradient from a
// light top to the face colour, a thin rounded frame with a shadow line along its bottom, the caption or
// picture in the middle) in the colours of its current state: disabled, pressed, under the mouse, with the
// keyboard focus, or normal. The caption is centred in the part of the face that the controls stacked
// above it leave in view (the main window's pages lie over the right edge of its page buttons), inside the
// frame, and drawn in a smaller font where it would not fit there: no text goes under another control or
// past the frame. Painted by code, it needs no style sheet, whose parsing and per-widget caches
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
    // The face less the strips along its left or right side that a control above it covers from top to
    // bottom, in its own coordinates.
    QRect uncoveredFace() const;
    // The button's font, made smaller (down to a floor) until `text` fits `room` if it does not.
    QFont fittedFont(const QRect &room) const;

    std::array<Face, StateCount> m_faces{};
};
