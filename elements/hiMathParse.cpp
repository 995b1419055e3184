// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiMathParse.h"

#include "runtime/Read.h"

#include <QtGlobal>
#include <algorithm>
#include <numbers>

namespace {

constexpr char EndMark = 1;

// The text a chained evaluator leaves in an empty answer to pass its own error on.
const QByteArray ExceptionMark = "MathParse Exception";

[[noreturn]] void calcError()
{
    throw TMathError{MathCalcError};
}

// The log line of an error: its kind, where it was found and the expression.
QByteArray errorLine(int16_t code, int position, const QByteArray &expression)
{
    return (code == MathSyntaxError ? "syntax error" : "calculation error") + QByteArray(" at position ") +
           QByteArray::number(position) + " of \"" + expression + "\"";
}

} // namespace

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

THIMathParse::THIMathParse(int argumentCount)
    : dtX(argumentCount), m_mathStr(1, EndMark), m_cache(argumentCount), m_cached(argumentCount)
{
}

void THIMathParse::setMathStr(const QByteArray &text)
{
    m_mathStr = text + EndMark;
}

void THIMathParse::setDefault(double value)
{
    m_default = value;
    m_lastResult = value;
}

void THIMathParse::doCalc(TData &data, uint16_t)
{
    m_incoming = data;
    std::fill(m_cached.begin(), m_cached.end(), false);
    if (m_errorCode != MathNoError) m_lastResult = m_default;
    m_errorCode = MathNoError;
    m_tokenizer.start(m_mathStr);
    try {
        TMathParser parser(m_tokenizer, *this, m_angleFactor);
        m_lastResult = parser.evaluate();
    } catch (const TMathError &error) {
        m_errorCode = error.code;
    }
    m_incoming = TData();
    if (m_errorCode != MathNoError) {
        reportError(data);
        return;
    }
    m_tokenizer.position = -1;
    SetMathResult(data, m_lastResult, ResultType);
    ContinueWith(data, onResult);
}

void THIMathParse::reportError(TData &data)
{
    m_tokenizer.position -= 1;
    if (onError.connected())
        ContinueWithInteger(data, onError, m_errorCode);
    else
        qWarning("MathParse: %s",
                 errorLine(m_errorCode, m_tokenizer.position, m_mathStr.chopped(1)).constData());
}

// Each argument is read once per evaluation; unconnected ones take the incoming values in order of use.
double THIMathParse::argument(int i)
{
    if (!m_cached[i - 1]) {
        m_cache[i - 1] = readArgument(i);
        m_cached[i - 1] = true;
    }
    return m_cache[i - 1];
}

double THIMathParse::readArgument(int i)
{
    const TData value = ReadValue(m_incoming, dtX[i - 1]);
    if (IsNone(value) && value.strValue == ExceptionMark)
        throw TMathError{value.intValue <= 0 ? MathSyntaxError : MathCalcError};
    return ToReal(value);
}

double THIMathParse::callArgument(int i, double value)
{
    TData answer;
    SetReal(answer, value);
    PullValue(dtX[i - 1], answer);
    if (IsNone(answer) || KindOf(answer) == KindAbsent) calcError();
    return ToReal(answer);
}

double THIMathParse::arrayItem(int i, double index)
{
    const auto *array = static_cast<TArrayAccessor *>(PullObject(dtX[i - 1], KindArray));
    TData position;
    SetReal(position, index);
    TData item;
    if (!array || !array->readItem(position, item)) calcError();
    return ToReal(item);
}

double THIMathParse::matrixItem(int i, double row, double column)
{
    auto *matrix = static_cast<TMatrix *>(PullObject(dtX[i - 1], KindMatrix));
    if (!matrix) calcError();
    TData item;
    matrix->item(RoundHalfEven32(row), RoundHalfEven32(column), item);
    if (IsNone(item)) calcError();
    return ToReal(item);
}
