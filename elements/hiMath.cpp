// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiMath.h"

#include "runtime/Read.h"

#include <numbers>

void SetMathResult(TData &data, double value, uint8_t resultType)
{
    if (resultType == MathIntegerResult)
        SetInteger(data, RoundHalfEven32(value));
    else
        SetReal(data, value);
}

double AngleFactor(uint8_t angleMode)
{
    return angleMode == MathDegrees ? std::numbers::pi / 180.0 : 1.0;
}

void THIMath::calculate(TData &data, double (*operation)(double, double), bool division)
{
    const double a = ReadReal(data, dtOp1, Op1);
    const double b = ReadReal(data, dtOp2, Op2);
    m_error = division && b == 0.0;
    if (m_error) {
        m_result = Default;
        FireNone(onDivByZero);
        return;
    }
    m_result = operation(a, b);
    TData result;
    SetMathResult(result, m_result, ResultType);
    FireEvent(onResult, result);
}

void THIMath::doAdd(TData &data, uint16_t)
{
    calculate(data, [](double a, double b) { return a + b; });
}

void THIMath::doSub(TData &data, uint16_t)
{
    calculate(data, [](double a, double b) { return a - b; });
}

void THIMath::doMul(TData &data, uint16_t)
{
    calculate(data, [](double a, double b) { return a * b; });
}

void THIMath::doDiv(TData &data, uint16_t)
{
    calculate(
        data, [](double a, double b) { return a / b; }, true);
}

void THIMath::getValue(TData &data, uint16_t)
{
    if (m_error)
        SetNone(data);
    else
        SetMathResult(data, m_result, ResultType);
}
