// SPDX-License-Identifier: GPL-3.0-or-later
// Evaluates an arithmetic expression whose arguments "%1" to "%N" come from its data points or from the
// incoming event, and reports the number or an error. An error gives no result: it goes out on Error when
// that is connected, otherwise it is written to the log (standard error) with its position; no box ever
// waits for a click on an unattended station.
#pragma once

#include "elements/MathParser.h"
#include "runtime/TEventPoint.h"

#include <cstdint>
#include <vector>

// Result types of the arithmetic element.
enum : uint8_t { MathIntegerResult = 0, MathRealResult = 1 };
// Angle modes of the arithmetic element.
enum : uint8_t { MathRadians = 0, MathDegrees = 1 };

// Sets `data` to `value` as a real, or rounded to the nearest integer (halves to even) for an integer
// result type.
void SetMathResult(TData &data, double value, uint8_t resultType);
// The factor trigonometric arguments are multiplied by: 1 for radians, pi/180 for degrees.
double AngleFactor(uint8_t angleMode);

class THIMathParse : public TDebug, private TMathArguments
{
  public:
    explicit THIMathParse(int argumentCount);

    void doCalc(TData &data, uint16_t index);

    // The expression; the byte 1 is appended to mark its end.
    void setMathStr(const QByteArray &text);
    // The value of "%0" at first and after an error.
    void setDefault(double value);
    void setAngleMode(uint8_t mode) { m_angleFactor = AngleFactor(mode); }

    // -1 after a successful evaluation, otherwise the (1-based) position where the error was found.
    int position() const { return m_tokenizer.position; }
    // MathNoError, MathSyntaxError or MathCalcError.
    int16_t errorCode() const { return m_errorCode; }
    double lastResult() const override { return m_lastResult; }

    uint8_t ResultType = MathIntegerResult;

    TEventPoint onResult;
    TEventPoint onError;
    // X1 to XN.
    std::vector<TEventPoint> dtX;

  private:
    int argumentCount() const override { return int(dtX.size()); }
    double argument(int i) override;
    double callArgument(int i, double value) override;
    double arrayItem(int i, double index) override;
    double matrixItem(int i, double row, double column) override;
    double readArgument(int i);
    void reportError(TData &data);

    TMathTokenizer m_tokenizer;
    QByteArray m_mathStr;
    double m_lastResult = 0.0;
    double m_default = 0.0;
    double m_angleFactor = 1.0;
    int16_t m_errorCode = MathNoError;
    TData m_incoming;
    std::vector<double> m_cache;
    std::vector<bool> m_cached;
};
