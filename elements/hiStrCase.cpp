// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiStrCase.h"

#include "runtime/Read.h"
#include "shared/Codepage.h"

void THIStrCase::doConvert(TData &data, uint16_t)
{
    ContinueWithString(data, onConverted, UpperCaseCp1251(ReadString(data, dtText)));
}
