// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiConvertor.h"

#include "runtime/Read.h"

namespace {

// The value of a digit in the given base, or -1 for any other character.
int digitValue(char c, uint32_t base)
{
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    return value >= 0 && uint32_t(value) < base ? value : -1;
}

// Accumulates digits up to the first other character, wrapping at 32 bits.
int32_t parseDigits(const QByteArray &text, uint32_t base)
{
    uint32_t result = 0;
    for (const char c : text) {
        const int digit = digitValue(c, base);
        if (digit < 0) break;
        result = result * base + uint32_t(digit);
    }
    return int32_t(result);
}

} // namespace

void THIConvertor::doCharFromCode(TData &data, uint16_t)
{
    const int32_t code = ReadInteger(data, dtValue);
    ContinueWithString(data, onConverted, QByteArray(1, char(code & 0xFF)));
}

void THIConvertor::doHexToInt(TData &data, uint16_t)
{
    ContinueWithInteger(data, onConverted, parseDigits(ReadString(data, dtValue), 16));
}

void THIConvertor::doBinToInt(TData &data, uint16_t)
{
    ContinueWithInteger(data, onConverted, parseDigits(ReadString(data, dtValue), 2));
}
