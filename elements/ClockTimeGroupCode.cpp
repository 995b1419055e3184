// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/ClockTimeGroupCode.h"

#include "runtime/Read.h"

#include <cmath>

uint32_t ClockTimeGroupCode::DayCode(int32_t year, int32_t month, int32_t day)
{
    const long double l = (14.0L - month) / 12.0L;
    const long double y = year + 4800.0L - l;
    const long double m = 12.0L * l + month - 4.0L;
    const long double j = (153.0L * m + 2.0L) / 5.0L + (day + 30.0L) + 365.0L * y + y / 4.0L - y / 100.0L +
                          y / 400.0L - 32045.0L - 0.5L;
    // Rounded to nearest, halves to even; the low 32 bits.
    return uint32_t(int64_t(std::nearbyintl(j - 2400000.5L)));
}

void ClockTimeGroupCode::doBuild(TData &data, uint16_t)
{
    const int32_t year = ReadInteger(data, dtYear);
    const int32_t month = ReadInteger(data, dtMonth);
    const int32_t day = ReadInteger(data, dtDay);
    const uint32_t hour = uint32_t(ReadInteger(data, dtHour));
    const uint32_t minute = uint32_t(ReadInteger(data, dtMinute));
    ReadInteger(data, dtOffset);
    const uint32_t mjd = DayCode(year, month, day);
    const uint32_t bytes[5] = {
        (mjd >> 15) & 3u,
        (mjd >> 7) & 0xFFu,
        ((mjd & 0x7Fu) << 1) | ((hour >> 4) & 1u),
        ((hour & 0xFu) << 4) | ((minute >> 2) & 0xFu),
        (minute & 3u) << 6,
    };
    QByteArray text;
    for (const uint32_t b : bytes)
        text += (text.isEmpty() ? "" : ",") + QByteArray::number(b);
    FireString(onPayload, text);
}
