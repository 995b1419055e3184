// SPDX-License-Identifier: GPL-3.0-or-later
// Replaces the occurrences of a text; a connected Skip point can leave single occurrences alone.
#pragma once

#include "runtime/TEventPoint.h"

#include <QByteArray>

class THIReplace : public TDebug
{
  public:
    void doReplace(TData &data, uint16_t index);

    TEventPoint onReplaced;
    TEventPoint dtText;
    TEventPoint dtSubStr;
    TEventPoint dtNewStr;
    // Pulled before each replacement: a non-zero answer leaves that occurrence in place.
    TEventPoint dtSkip;
    QByteArray SubStr;
    QByteArray NewStr;

  private:
    QByteArray replaced(const QByteArray &text, const QByteArray &subStr, const QByteArray &newStr);

    QByteArray m_result;
    // 1-based position, in the text as replaced so far, of the occurrence being looked at.
    int32_t m_position = 0;
};
