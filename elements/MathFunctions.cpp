// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/MathFunctions.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr double Fault = std::numeric_limits<double>::quiet_NaN();
constexpr size_t Many = std::numeric_limits<size_t>::max();

// Logarithms of non-positive numbers are faults (a plain log would give minus infinity for 0, which a
// following division could turn back into a finite number).
double ln(double x)
{
    return x > 0.0 ? std::log(x) : Fault;
}

// round, frac and trunc work on x/s with an optional step s (default 1).
template <double (*Part)(double)> double stepped(const TMathFunctionArgs &a, double)
{
    const double step = a.size() > 1 ? a[1] : 1.0;
    return step * Part(a[0] / step);
}

double roundHalfEven(double x)
{
    return std::nearbyint(x);
}

double fraction(double x)
{
    return x - std::trunc(x);
}

double truncate(double x)
{
    return std::trunc(x);
}

// log of x to base b, worked out in extended precision so that log(10, 1000) is exactly 3.
double logBase(double b, double x)
{
    if (b <= 0.0 || x <= 0.0) return Fault;
    return double(std::log(static_cast<long double>(x)) / std::log(static_cast<long double>(b)));
}

double parity(const TMathFunctionArgs &a, bool odd)
{
    int64_t n = 0;
    if (!MathRoundToInt64(a[0], n)) return Fault;
    return ((n & 1) != 0) == odd ? 1.0 : 0.0;
}

using A = const TMathFunctionArgs &;

const TMathFunction Functions[] = {
    {"cos", 1, 1, [](A a, double k) { return std::cos(a[0] * k); }},
    {"sin", 1, 1, [](A a, double k) { return std::sin(a[0] * k); }},
    {"tg", 1, 1, [](A a, double k) { return std::tan(a[0] * k); }},
    {"ctg", 1, 1, [](A a, double k) { return 1.0 / std::tan(a[0] * k); }},
    {"arccos", 1, 1, [](A a, double k) { return std::atan2(std::sqrt(1.0 - a[0] * a[0]), a[0]) / k; }},
    {"arcsin", 1, 1, [](A a, double k) { return std::atan2(a[0], std::sqrt(1.0 - a[0] * a[0])) / k; }},
    {"arctg", 1, 1, [](A a, double k) { return std::atan(a[0]) / k; }},
    {"arcctg", 1, 1, [](A a, double k) { return std::atan2(1.0, a[0]) / k; }},
    {"atan", 2, 2, [](A a, double k) { return std::atan2(a[0], a[1]) / k; }},
    {"ch", 1, 1, [](A a, double) { return std::cosh(a[0]); }},
    {"sh", 1, 1, [](A a, double) { return std::sinh(a[0]); }},
    {"th", 1, 1, [](A a, double) { return (std::exp(2 * a[0]) - 1) / (std::exp(2 * a[0]) + 1); }},
    {"cth", 1, 1, [](A a, double) { return (std::exp(2 * a[0]) + 1) / (std::exp(2 * a[0]) - 1); }},
    {"arcch", 1, 1, [](A a, double) { return ln(a[0] + std::sqrt(a[0] * a[0] - 1)); }},
    {"arcsh", 1, 1, [](A a, double) { return ln(a[0] + std::sqrt(a[0] * a[0] + 1)); }},
    {"arcth", 1, 1, [](A a, double) { return ln((1 + a[0]) / (1 - a[0])) / 2; }},
    {"arccth", 1, 1, [](A a, double) { return ln((a[0] + 1) / (a[0] - 1)) / 2; }},
    {"log", 2, 2, [](A a, double) { return logBase(a[0], a[1]); }},
    {"lg", 1, 1, [](A a, double) { return a[0] > 0.0 ? std::log10(a[0]) : Fault; }},
    {"ln", 1, 1, [](A a, double) { return ln(a[0]); }},
    {"exp", 1, 1, [](A a, double) { return std::exp(a[0]); }},
    {"sqr", 1, 1, [](A a, double) { return a[0] * a[0]; }},
    {"sqrt", 1, 1, [](A a, double) { return std::sqrt(a[0]); }},
    {"abs", 1, 1, [](A a, double) { return std::fabs(a[0]); }},
    {"sign", 1, 1, [](A a, double) { return double((a[0] > 0) - (a[0] < 0)); }},
    {"round", 1, 2, stepped<roundHalfEven>},
    {"frac", 1, 2, stepped<fraction>},
    {"trunc", 1, 2, stepped<truncate>},
    {"min", 1, Many, [](A a, double) { return *std::min_element(a.begin(), a.end()); }},
    {"max", 1, Many, [](A a, double) { return *std::max_element(a.begin(), a.end()); }},
    {"floor", 1, 1, [](A a, double) { return std::floor(a[0]); }},
    {"ceil", 1, 1, [](A a, double) { return std::ceil(a[0]); }},
    {"odd", 1, 1, [](A a, double) { return parity(a, true); }},
    {"even", 1, 1, [](A a, double) { return parity(a, false); }},
};

} // namespace

const TMathFunction *FindMathFunction(const QByteArray &name)
{
    for (const TMathFunction &f : Functions)
        if (name == f.name) return &f;
    return nullptr;
}

bool MathCompare(char op, double a, double b)
{
    switch (op) {
    case '<':
        return a < b;
    case '>':
        return a > b;
    case '{':
        return a <= b;
    case '}':
        return a >= b;
    default:
        return a == b;
    }
}

bool MathRoundToInt64(double value, int64_t &out)
{
    const double r = std::nearbyint(value);
    // 2^63: the first double outside the 64-bit range.
    constexpr double Limit = 9223372036854775808.0;
    if (!(r >= -Limit && r < Limit)) return false;
    out = int64_t(r);
    return true;
}

double MathIntegerDivide(double a, double b, bool remainder)
{
    int64_t x = 0;
    int64_t y = 0;
    if (!MathRoundToInt64(a, x) || !MathRoundToInt64(b, y) || y == 0) return Fault;
    if (y == -1) return remainder ? 0.0 : -double(x);
    return double(remainder ? x % y : x / y);
}

double MathPower(double base, double exponent)
{
    if (exponent != std::trunc(exponent))
        return base == 0.0 && exponent > 0 ? 0.0 : std::exp(exponent * ln(base));
    // A longer run of multiplications gives what pow gives, up to rounding; pow keeps a huge exponent
    // from stalling the program.
    constexpr double MaxMultiplications = 4096.0;
    const double n = std::fabs(exponent);
    if (n > MaxMultiplications) return std::pow(base, exponent);
    double result = 1.0;
    for (int i = 0; i < int(n); ++i)
        result *= base;
    return exponent < 0 ? 1.0 / result : result;
}
