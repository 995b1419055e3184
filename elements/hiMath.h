// SPDX-License-Identifier: GPL-3.0-or-later
// Two-operand arithmetic: add, subtract, multiply, divide.
#pragma once

#include "runtime/TEventPoint.h"

#include <cstdint>

// Result types of the arithmetic elements.
enum : uint8_t { MathIntegerResult = 0, MathRealResult = 1 };
// Angle modes of the arithmetic elements.
enum : uint8_t { MathRadians = 0, MathDegrees = 1 };

// Sets `data` to `value` as a real, or rounded to the nearest integer (halves to even) for an integer
// result type.
void SetMathResult(TData &data, double value, uint8_t resultType);
// The factor trigonometric arguments are multiplied by: 1 for radians, pi/180 for degrees.
double AngleFactor(uint8_t angleMode);

class THIMath : public TDebug
{
  public:
    void doAdd(TData &data, uint16_t index);
    void doSub(TData &data, uint16_t index);
    void doMul(TData &data, uint16_t index);
    void doDiv(TData &data, uint16_t index);
    // KindNone after a division by zero, otherwise the last result.
    void getValue(TData &data, uint16_t index);

    // Kept for the angle mode setting; none of the four operations uses it.
    void setAngleMode(uint8_t mode) { m_angleFactor = AngleFactor(mode); }
    double angleFactor() const { return m_angleFactor; }

    double Default = 0.0;
    double Op1 = 0.0;
    double Op2 = 0.0;
    uint8_t ResultType = MathIntegerResult;

    TEventPoint onResult;
    TEventPoint onDivByZero;
    TEventPoint dtOp1;
    TEventPoint dtOp2;

  private:
    // Reads both operands and fires Result; a division by zero sets the error flag and fires DivByZero.
    void calculate(TData &data, double (*operation)(double, double), bool division = false);

    bool m_error = false;
    double m_result = 0.0;
    double m_angleFactor = 1.0;
};
