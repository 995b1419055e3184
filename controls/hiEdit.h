// SPDX-License-Identifier: GPL-3.0-or-later
// A one-line edit. onChange reports the text after every change the user makes and after every doText
// (also when the text stays the same). The length limit caps what the user can type, and only that: a text
// set through doText is kept whole however long it is, and a new, shorter limit cuts nothing. In a text
// longer than the limit the user can delete, but not type, until it is back under the limit. The text is given in
// the code page (a character it lacks as its nearest letter) and as one line: a pasted or loaded line
// break or other control character comes out as a space.
#pragma once

#include "controls/Win.h"

class QLineEdit;

class THIEdit : public TWin
{
  public:
    THIEdit(QWidget *parent, int left, int top, int width, int height, const QByteArray &text = {});

    // Properties: the length limit in characters (0: none); read-only.
    void setMaxLength(int length);
    void setReadOnly(bool readOnly);

    // Inputs: doText (of the base) sets the text; doMaxLength sets the limit.
    void doMaxLength(TData &data, uint16_t index);

    // getText (of the base) answers the text.

    // Outputs: the text after a change; the text when the user presses Enter.
    TEventPoint onChange;
    TEventPoint onEnter;

  protected:
    void showText(const QString &text) override;
    QByteArray currentText() const override;

  private:
    QLineEdit *edit() const;
    // Gives the widget the larger of the limit and the length of `text`, so that it never cuts a text.
    void fitLimit(qsizetype textLength);

    int m_limit = 0;
};
