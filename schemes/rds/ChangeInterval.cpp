// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/rds/ChangeInterval.h"

#include "runtime/Read.h"

#include <cmath>

const char *const TChangeInterval::Items =
    "1 sec\r\n1.5 sec\r\n2 sec\r\n2.5 sec\r\n3 sec\r\n3.5 sec\r\n4 sec\r\n4.5 sec\r\n5 sec";

void TChangeInterval::doPosition(TData &data, uint16_t)
{
    m_code = ReadInteger(data, TEventPoint{}) + 2;
}

int32_t TChangeInterval::Milliseconds(const QByteArray &itemText)
{
    if (itemText.isEmpty()) return -1;
    const qsizetype space = itemText.indexOf(' ');
    // QByteArray reads numbers with "." as the decimal point whatever the locale.
    const double seconds = (space < 0 ? itemText : itemText.left(space)).toDouble();
    return int32_t(std::lround(seconds * 1000.0));
}

void TChangeInterval::doReport(TData &, uint16_t)
{
    const int32_t ms = Milliseconds(ToString(PullValue(dtText)));
    if (ms >= 0) FireInteger(onMilliseconds, ms);
}

void TChangeInterval::getCode(TData &data, uint16_t)
{
    SetInteger(data, m_code);
}
