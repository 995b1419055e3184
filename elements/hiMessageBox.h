// SPDX-License-Identifier: GPL-3.0-or-later
// A Yes/No question with a question icon: the answer picks the output.
#pragma once

#include "runtime/TEventPoint.h"

#include <QByteArray>

class THIMessageBox : public TDebug
{
  public:
    // Asks the question; the event's value is not used.
    void doMessage(TData &data, uint16_t index);

    QByteArray Text;
    QByteArray Caption;
    TEventPoint onYes;
    TEventPoint onNo;
};
