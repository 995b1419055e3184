// SPDX-License-Identifier: GPL-3.0-or-later
// The skinned button: a face drawn as a vertical gradient with a thin frame, in colours that a colour
// list sets.
//
// A colour list is a text split at ";" into up to 21 integers (colours 0x00BBGGRR), taken in order; -1,
// an empty piece or one that is no number leaves that colour as it is. The positions:
//
//   state            light (top)  frame  face (bottom)  text
//   normal                0          1         2          3
//   mouse over            4          5         6          7
//   pressed               8          9        10         11
//   disabled             12         13        14         15
//   keyboard focus       16         17        18         19
//   20: the shadow line along the bottom of the frame, in every state
//
// A stored -1 means "automatic": mouse over, pressed and focus take lighter or darker shades of the normal
// colours, and the shadow takes the frame colour.
#pragma once

#include "controls/Win.h"

#include <array>

class TSkinnedButton;
class QPixmap;

class ThiButtonRush : public TWin
{
  public:
    static constexpr int ColorCount = 21;
    using TColors = std::array<int32_t, ColorCount>;

    ThiButtonRush(QWidget *parent, int left, int top, int width, int height, const QByteArray &caption = {});

    // Properties.
    void setColors(const QByteArray &list);
    void setSelectedColors(const QByteArray &list) { m_selectedColors = list; }
    void setNormalColors(const QByteArray &list) { m_normalColors = list; }
    // Shows the picture instead of the caption (the caption still names the button).
    void setPicture(const QPixmap &picture);
    const TColors &colors() const { return m_colors; }

    // Inputs: a colour list; the selected list; the normal list.
    void doColors(TData &data, uint16_t index);
    void doSelect(TData &data, uint16_t index);
    void doNormal(TData &data, uint16_t index);

    // Output (of the base): onClick.

  protected:
    void showText(const QString &text) override;

  private:
    TSkinnedButton *button() const;
    void applyColors();

    TColors m_colors;
    QByteArray m_selectedColors;
    QByteArray m_normalColors;
    bool m_pictureShown = false;
};
