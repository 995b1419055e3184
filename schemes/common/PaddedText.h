// SPDX-License-Identifier: GPL-3.0-or-later
// A text brought to a fixed width: padded with spaces and cut. Used for the paged PS pages (an empty page
// stays empty), the radio text (any text becomes exactly the width) and the static PS name (only cut).
// The whole text is kept, so a new width brings it to that width at once: a shorter width never loses
// what a longer one will show again.
#pragma once

#include "runtime/TEventPoint.h"

#include <QByteArray>

class TPaddedText : public TDebug
{
  public:
    // A new text: keeps and reports its fixed-width form.
    void doText(TData &data, uint16_t index);
    // A new width; the kept text is brought to it at once (nothing is reported).
    void doWidth(TData &data, uint16_t index);
    void getText(TData &data, uint16_t index);

    static QByteArray Padded(const QByteArray &text, int width);

    int32_t Width = 8;
    bool EmptyStaysEmpty = false;
    // False: a text is only cut to the width, not padded.
    bool Pad = true;
    TEventPoint onText;

  private:
    void fit();

    QByteArray m_whole;
    QByteArray m_text;
};
