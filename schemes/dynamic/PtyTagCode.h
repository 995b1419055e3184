// SPDX-License-Identifier: GPL-3.0-or-later
// Checks the value of a PTY tag: a text that starts with a programme type number 0 to 31 ("12",
// '5 News') goes on as it is; anything else ("99", "45") is dropped, so the current type stays.
#pragma once

#include "runtime/TEventPoint.h"

#include <QByteArray>

class TPtyTagCode : public TDebug
{
  public:
    void doCheck(TData &data, uint16_t index);

    TEventPoint onCode;

    static bool IsCode(const QByteArray &text);
};
