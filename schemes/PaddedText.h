// A text brought to a fixed width: padded with spaces and cut. Used for the paged PS pages (an empty page
// stays empty) and the radio text (any text becomes exactly the width).
#pragma once

#include "runtime/TEventPoint.h"

#include <QByteArray>

class TPaddedText : public TDebug
{
  public:
    // A new text: keeps and reports its fixed-width form.
    void doText(TData &data, uint16_t index);
    // A new width; it applies from the next text.
    void doWidth(TData &data, uint16_t index);
    void getText(TData &data, uint16_t index);

    static QByteArray Padded(const QByteArray &text, int width);

    int32_t Width = 8;
    bool EmptyStaysEmpty = false;
    TEventPoint onText;

  private:
    QByteArray m_text;
};
