// SPDX-License-Identifier: GPL-3.0-or-later
// Fills the numbered tags "%1" ... "%N" of a mask with its arguments; "%%" gives one "%".
#pragma once

#include "runtime/TEventPoint.h"

#include <QByteArray>
#include <vector>

class THIFormatStr : public TDebug
{
  public:
    // `argCount` is N: the element has the data points Arg1 ... ArgN (dtArg[0] ... dtArg[N-1]).
    explicit THIFormatStr(uint16_t argCount = 1);

    void doFormat(TData &data, uint16_t index);
    void getResult(TData &data, uint16_t index);

    TEventPoint onFormatted;
    std::vector<TEventPoint> dtArg;
    QByteArray Mask;

  private:
    QByteArray m_result;
};
