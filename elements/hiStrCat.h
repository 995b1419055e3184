// SPDX-License-Identifier: GPL-3.0-or-later
// Joins two texts.
#pragma once

#include "runtime/TEventPoint.h"

#include <QByteArray>

class THIStrCat : public TDebug
{
  public:
    void doConcat(TData &data, uint16_t index);
    void getResult(TData &data, uint16_t index);

    TEventPoint onConcatenated;
    TEventPoint dtStr1;
    TEventPoint dtStr2;
    QByteArray Str1;
    QByteArray Str2;

  private:
    // Keeps the result and continues to Concatenated with it.
    void concatenated(TData &data, const QByteArray &result);

    QByteArray m_result;
};
