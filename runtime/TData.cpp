// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/TData.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

namespace {

void setKind(TData &d, uint8_t kind)
{
    d.kind = kind;
    d.nextEvent = nullptr;
    d.nextValue = nullptr;
}

void setRef(TData &d, uint8_t kind, void *object)
{
    setKind(d, kind);
    d.ref = object;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

void TArrayAccessor::writeItem(TData &index, TData &value) const
{
    if (write) write(writeOwner, index, value);
}

bool TArrayAccessor::readItem(TData &index, TData &result) const
{
    return read ? read(readOwner, index, result) : false;
}

int32_t TArrayAccessor::itemCount() const
{
    return count ? count(countOwner) : 0;
}

void TArrayAccessor::appendItem(TData &value) const
{
    if (append) append(appendOwner, value);
}

void SetNone(TData &d)
{
    setKind(d, KindNone);
}

void SetAbsent(TData &d)
{
    setKind(d, KindAbsent);
}

void SetInteger(TData &d, int32_t v)
{
    setKind(d, KindInteger);
    d.intValue = v;
}

void SetString(TData &d, const QByteArray &s)
{
    setKind(d, KindString);
    d.strValue = s;
}

void SetReal(TData &d, double v)
{
    setKind(d, KindReal);
    d.realValue = v;
}

void SetIcon(TData &d, void *icon)
{
    setRef(d, KindIcon, icon);
}
void SetBitmap(TData &d, void *bitmap)
{
    setRef(d, KindBitmap, bitmap);
}
void SetArray(TData &d, TArrayAccessor *array)
{
    setRef(d, KindArray, array);
}
void SetFont(TData &d, TFontRec *font)
{
    setRef(d, KindFont, font);
}
void SetMatrix(TData &d, TMatrix *matrix)
{
    setRef(d, KindMatrix, matrix);
}
void SetStream(TData &d, TStream *stream)
{
    setRef(d, KindStream, stream);
}

void CopyValue(TData &target, const TData &source)
{
    target = source;
    target.kind = KindOf(source);
    target.nextEvent = nullptr;
    target.nextValue = nullptr;
}

TData IntegerData(int32_t v)
{
    TData d;
    SetInteger(d, v);
    return d;
}

TData StringData(const QByteArray &s)
{
    TData d;
    SetString(d, s);
    return d;
}

TData RealData(double v)
{
    TData d;
    SetReal(d, v);
    return d;
}

QByteArray IntToStr(int32_t v)
{
    return QByteArray::number(v);
}

int32_t StrToInt(const QByteArray &s)
{
    int i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        negative = s[i] == '-';
        ++i;
    }
    uint32_t result = 0;
    for (; i < s.size() && isDigit(s[i]); ++i)
        result = result * 10u + uint32_t(s[i] - '0');
    return int32_t(negative ? 0u - result : result);
}

namespace {

long double powerOfTen(int32_t exponent)
{
    long double result = 1.0L;
    long double base = 10.0L;
    uint32_t n = exponent < 0 ? 0u - uint32_t(exponent) : uint32_t(exponent);
    while (n != 0) {
        if (n & 1u) result *= base;
        base *= base;
        n >>= 1;
    }
    return result;
}

} // namespace

double StrToReal(const QByteArray &s)
{
    long double result = 0.0L;
    long double scale = 1.0L;
    bool negative = false;
    bool fraction = false;
    for (int i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (isDigit(c)) {
            if (fraction) {
                scale *= 0.1L;
                result += (c - '0') * scale;
            } else {
                result = result * 10.0L + (c - '0');
            }
        } else if (c == '-' && i == 0) {
            negative = true;
        } else if (c == '.') {
            if (fraction) break;
            fraction = true;
        } else if (c == 'E' || c == 'e') {
            const int32_t exponent = StrToInt(s.mid(i + 1));
            const long double power = powerOfTen(exponent);
            // 0 times an infinite power is NaN, which reads as 0 below.
            result = exponent < 0 ? result / power : result * power;
            break;
        }
    }
    if (std::isnan(result)) return 0.0;
    const double magnitude = result > DBL_MAX ? DBL_MAX : double(result);
    return negative ? -magnitude : magnitude;
}

QByteArray RealToStr(double v)
{
    if (v == 0.0 || std::isnan(v)) return "0";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    QByteArray sign = v < 0 ? "-" : "";
    char buffer[64];
    // 15 significant digits, rounded to nearest with ties to even, then placed without an exponent.
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(v));
    const QByteArray text(buffer);
    const int e = text.indexOf('e');
    QByteArray digits = text.left(1) + text.mid(2, e - 2);
    const int exponent = text.mid(e + 1).toInt();
    QByteArray out;
    if (exponent >= 14) {
        out = digits + QByteArray(exponent - 14, '0');
    } else if (exponent >= 0) {
        out = digits.left(exponent + 1) + "." + digits.mid(exponent + 1);
    } else {
        out = "0." + QByteArray(-exponent - 1, '0') + digits;
    }
    if (out.contains('.')) {
        int end = out.size();
        while (out[end - 1] == '0')
            --end;
        if (out[end - 1] == '.') --end;
        out.truncate(end);
    }
    return sign + out;
}

int32_t RoundHalfEven32(double v)
{
    const double r = std::nearbyint(v);
    if (!std::isfinite(r)) return 0;
    const double low = std::fmod(r, 4294967296.0);
    return int32_t(uint32_t(int64_t(low)));
}

QByteArray ToString(const TData &d)
{
    switch (KindOf(d)) {
    case KindInteger:
        return IntToStr(d.intValue);
    case KindString:
        return d.strValue;
    case KindReal:
        return RealToStr(d.realValue);
    default:
        return QByteArray();
    }
}

int32_t ToInteger(const TData &d)
{
    switch (KindOf(d)) {
    case KindInteger:
        return d.intValue;
    case KindString:
        return StrToInt(d.strValue);
    case KindReal:
        return RoundHalfEven32(d.realValue);
    default:
        return 0;
    }
}

double ToReal(const TData &d)
{
    switch (KindOf(d)) {
    case KindInteger:
        return d.intValue;
    case KindString:
        return StrToReal(d.strValue);
    case KindReal:
        return d.realValue;
    default:
        return 0.0;
    }
}

int32_t ToIndex(const TData &d)
{
    switch (KindOf(d)) {
    case KindInteger:
        return d.intValue;
    case KindString: {
        const QByteArray &s = d.strValue;
        if (s.isEmpty()) return -1;
        const int32_t v = StrToInt(s);
        return (v == 0 && s[0] != '0') ? -1 : v;
    }
    case KindReal:
        return RoundHalfEven32(d.realValue);
    default:
        return -1;
    }
}
