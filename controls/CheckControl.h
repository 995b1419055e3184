// SPDX-License-Identifier: GPL-3.0-or-later
// The base of the check box and the radio button: a captioned button with a ticked state.
//
// onCheck reports the state (1 ticked, 0 not) after every user click and after every doCheck or
// doToggle, also when the state did not change; the user's click fires onClick (of the base) first.
#pragma once

#include "controls/Win.h"

class QAbstractButton;

class TCheckControl : public TWin
{
  public:
    // Property: the state at creation (fires nothing).
    void setChecked(bool checked);
    bool checked() const;

    // Inputs: set the state (0 clear, anything else ticked); invert it.
    void doCheck(TData &data, uint16_t index);
    void doToggle(TData &data, uint16_t index);

    // Value handler: the state, 1 or 0.
    void getChecked(TData &data, uint16_t index);

    // Output: the state.
    TEventPoint onCheck;

  protected:
    TCheckControl(QAbstractButton *button, int left, int top, int width, int height,
                  const QByteArray &caption);

    void showText(const QString &text) override;

  private:
    QAbstractButton *button() const;
    void check(bool checked);
};
