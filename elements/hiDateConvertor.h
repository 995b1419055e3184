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
};
