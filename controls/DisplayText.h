// SPDX-License-Identifier: GPL-3.0-or-later
// The widget of a display label: paints its text as dot-matrix characters or seven-segment digits in
// the palette's text colour, as high as its font's pixel size.
#pragma once

#include <QString>
#include <QWidget>

class TDisplayText : public QWidget
{
    Q_OBJECT

  public:
    enum Style { DotMatrixStyle, SevenSegmentStyle };

    TDisplayText(Style style, QWidget *parent);

    Style style() const { return m_style; }
    QString text() const { return m_text; }
    void setText(const QString &text);

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    Style m_style;
    QString m_text;
};
