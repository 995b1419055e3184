// Joins two texts with a delimiter between them.
#pragma once

#include "runtime/TEventPoint.h"

#include <QByteArray>

class THIStrCatDelim : public TDebug
{
  public:
    void doConcat(TData &data, uint16_t index);
    void getResult(TData &data, uint16_t index);

    TEventPoint onConcatenated;
    TEventPoint dtStr1;
    TEventPoint dtStr2;
    TEventPoint dtDelimiter;
    QByteArray Delimiter;
    QByteArray Str1;
    QByteArray Str2;

  private:
    QByteArray m_result;
};
