// SPDX-License-Identifier: GPL-3.0-or-later
// The programme identification code as the user typed it, and the PI command built from it. A PI is one
// to four hexadecimal digits of either case (PiFromText, shared/PiText.h). Anything else is no PI: it is
// never sent, and the note says why for as long as the text stays so. An empty text (nothing typed or
// stored) shows no note until "Send PI" is pressed with it.
#pragma once

#include "runtime/TEventPoint.h"

#include <QByteArray>

class TPiCode : public TDebug
{
  public:
    static constexpr const char *Note = "Not sent: a PI is 1 to 4 hex digits (0-9, A-F).";

    // A new text: kept, and the note reported ("" for a PI or an empty text, Note otherwise).
    void doText(TData &data, uint16_t index);
    // "PI<high byte>,<low byte>" (without a line end) on onCommand; for a text that is no PI, nothing is
    // sent, the refusal is logged and the note reported again.
    void doSend(TData &data, uint16_t index);

    TEventPoint onCommand;
    TEventPoint onNote;

  private:
    QByteArray m_text;
};
