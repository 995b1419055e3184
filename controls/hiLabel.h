// SPDX-License-Identifier: GPL-3.0-or-later
// A label: one text, shown as plain text ("\r\n" breaks it into lines), left aligned and vertically
// centred. doText sets the text, getText reads it; onClick reports a click on it.
#pragma once

#include "controls/Win.h"

class QLabel;

class THILabel : public TWin
{
  public:
    THILabel(QWidget *parent, int left, int top, int width, int height, const QByteArray &caption = {});

    // Property: alignment of the text inside the label.
    void setAlignment(Qt::Alignment alignment);

  protected:
    void showText(const QString &text) override;
    QLabel *label() const;
};
