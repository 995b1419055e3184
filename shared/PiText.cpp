// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/PiText.h"

namespace {
// The value of a hexadecimal digit of either case, or -1.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    const char lower = char(c | 0x20);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}
} // namespace

int32_t PiFromText(QByteArrayView text)
{
    if (text.isEmpty() || text.size() > 4) return -1;
    int32_t code = 0;
    for (const char c : text) {
        const int digit = hexDigit(c);
        if (digit < 0) return -1;
        code = code * 16 + digit;
    }
    return code;
}
