// SPDX-License-Identifier: GPL-3.0-or-later
// An up-down: a position inside a range, stepped with its arrows or the keyboard. A position outside the
// range is moved to its nearest end. onPosition reports the position after every change the user makes
// and after every doPosition (also when it stays the same).
#pragma once

#include "controls/Win.h"

class QSpinBox;

class THIUpDown : public TWin
{
  public:
    THIUpDown(QWidget *parent, int left, int top, int width, int height);

    // Properties.
    void setRange(int minimum, int maximum);
    void setStep(int step);
    void setPosition(int position);
    int position() const;

    // Inputs.
    void doPosition(TData &data, uint16_t index);
    void doMin(TData &data, uint16_t index);
    void doMax(TData &data, uint16_t index);

    // Value handler: the position.
    void getPosition(TData &data, uint16_t index);

    // Output: the position.
    TEventPoint onPosition;

  private:
    QSpinBox *spin() const;
};
