// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiIf_else.h"

#include "runtime/Read.h"

namespace {

template <class T> bool holds(uint8_t code, const T &a, const T &b)
{
    switch (code) {
    case THIIf_else::Equal:
        return a == b;
    case THIIf_else::Less:
        return a < b;
    case THIIf_else::Greater:
        return a > b;
    case THIIf_else::LessOrEqual:
        return a <= b;
    case THIIf_else::GreaterOrEqual:
        return a >= b;
    case THIIf_else::NotEqual:
        return a != b;
    default:
        return false;
    }
}

// Only the ASCII letters a to z change; every other byte keeps its unsigned value.
QByteArray asciiUpper(QByteArray text)
{
    for (char &c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return text;
}

bool holdsText(uint8_t code, const QByteArray &a, const QByteArray &b)
{
    if (code == THIIf_else::Equal || code == THIIf_else::NotEqual) return holds(code, a, b);
    return holds(code, asciiUpper(a), asciiUpper(b));
}

} // namespace

void THIIf_else::doCompare(TData &data, uint16_t)
{
    const TData arrived = data;
    const TData first = ReadValue(data, dtOperand1, Operand1);
    const TData second = ReadValue(data, dtOperand2, Operand2);
    const bool result = compare(first, second);
    data = arrived;
    ContinueWith(data, result ? onTrue : onFalse);
}

bool THIIf_else::compare(const TData &first, const TData &second) const
{
    switch (KindOf(first)) {
    case KindNone:
        return IsNone(second);
    case KindInteger:
        return holds(Comparison, first.intValue, ToInteger(second));
    case KindString:
        return holdsText(Comparison, first.strValue, ToString(second));
    case KindReal:
        return holds(Comparison, first.realValue, ToReal(second));
    default:
        return false;
    }
}
