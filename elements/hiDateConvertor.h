// SPDX-License-Identifier: GPL-3.0-or-later
// Formats a day number (see hiTime.h) with date and time pictures such as "dd-MM-yyyy" and "HH:mm:ss".
#pragma once

#include "runtime/TEventPoint.h"

#include <QByteArray>

class THIDateConvertor : public TDebug
{
  public:
    void doConvert(TData &data, uint16_t index);

    TEventPoint onConverted;
    TEventPoint dtDate;
    QByteArray Format;

  private:
    TData m_result;
    double m_last = 0.0;
    // The last text made, for the format and the span of time (a minute, a second or a millisecond, by
    // the finest picture of the format) it was made for: the clock is converted several times in a span.
    QByteArray m_madeFormat;
    qint64 m_madeSpan = 0;
    bool m_made = false;
};
