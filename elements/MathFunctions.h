// SPDX-License-Identifier: GPL-3.0-or-later
// The functions and the less common operators of the expression language. A result that is not finite
// (NaN or infinite) stands for an arithmetic fault; the parser turns it into a calculation error.
#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <vector>

using TMathFunctionArgs = std::vector<double>;

struct TMathFunction
{
    const char *name;
    size_t minArgs;
    size_t maxArgs;
    // Trigonometric arguments are multiplied by `angleFactor`, inverse results divided by it.
    double (*evaluate)(const TMathFunctionArgs &args, double angleFactor);
};

// The function of that (lower-case) name, or nullptr.
const TMathFunction *FindMathFunction(const QByteArray &name);

// `op` is one of "<", ">", "{" (<=), "}" (>=), "=".
bool MathCompare(char op, double a, double b);
// "div" (truncating toward zero) or "mod" (the sign of the dividend) of both operands rounded to 64-bit
// integers; NaN for a zero divisor or an operand out of range.
double MathIntegerDivide(double a, double b, bool remainder);
// "^": an integral exponent by repeated multiplication (a negative one through the reciprocal).
double MathPower(double base, double exponent);
// Rounds to nearest, halves to even; false when the value has no 64-bit integer form.
bool MathRoundToInt64(double value, int64_t &out);
