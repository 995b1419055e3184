// SPDX-License-Identifier: GPL-3.0-or-later
// Strips control characters and blanks from both ends and squeezes runs of inner spaces.
#pragma once

#include "runtime/TEventPoint.h"

#include <QByteArray>

class THITrim : public TDebug
{
  public:
    void doTrim(TData &data, uint16_t index);
    void getResult(TData &data, uint16_t index);

    TEventPoint onTrimmed;
    TEventPoint dtText;

  private:
    QByteArray m_result;
};
