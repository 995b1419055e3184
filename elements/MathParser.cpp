// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/MathParser.h"

#include "elements/MathFunctions.h"

#include <cmath>
#include <numbers>

namespace {

// A non-finite value is the result of an arithmetic fault: a calculation error.
double checked(double value)
{
    if (!std::isfinite(value)) throw TMathError{MathCalcError};
    return value;
}

} // namespace

void TMathParser::syntaxError() const
{
    throw TMathError{MathSyntaxError};
}

void TMathParser::expect(char c)
{
    if (!m_tok.isPunct(c)) syntaxError();
    m_tok.next();
}

double TMathParser::evaluate()
{
    m_tok.next();
    const double result = comparison();
    if (m_tok.kind != TMathToken::End) syntaxError();
    return checked(result);
}

double TMathParser::comparison()
{
    double left = sum();
    while (m_tok.kind == TMathToken::Punct && QByteArray("<>{}=").contains(m_tok.token)) {
        const char op = m_tok.token[0];
        m_tok.next();
        const double right = sum();
        left = MathCompare(op, left, right) ? 1.0 : 0.0;
    }
    return left;
}

double TMathParser::nested()
{
    if (m_nesting >= MaxNesting) syntaxError();
    ++m_nesting;
    const double value = comparison();
    --m_nesting;
    return value;
}

double TMathParser::sum()
{
    double left = term();
    while (m_tok.isOperator('+') || m_tok.isOperator('-')) {
        const bool add = m_tok.isOperator('+');
        m_tok.next();
        const double right = term();
        left = checked(add ? left + right : left - right);
    }
    return left;
}

double TMathParser::term()
{
    double left = power();
    for (;;) {
        const bool multiply = m_tok.isOperator('*');
        const bool divide = m_tok.isOperator('/');
        const bool div = m_tok.isWord("div");
        if (!multiply && !divide && !div && !m_tok.isWord("mod")) return left;
        m_tok.next();
        const double right = power();
        if (multiply || divide)
            left = checked(multiply ? left * right : left / right);
        else
            left = checked(MathIntegerDivide(left, right, !div));
    }
}

double TMathParser::power()
{
    double base = signedValue();
    while (m_tok.isOperator('^')) {
        m_tok.next();
        base = checked(MathPower(base, signedValue()));
    }
    return base;
}

double TMathParser::signedValue()
{
    const bool negative = m_tok.isOperator('-');
    if (negative || m_tok.isOperator('+')) m_tok.next();
    const double value = logic();
    return negative ? -value : value;
}

double TMathParser::logic()
{
    double left = factor();
    for (;;) {
        const bool isAnd = m_tok.isWord("and");
        const bool isOr = m_tok.isWord("or");
        if (!isAnd && !isOr && !m_tok.isWord("xor")) return left;
        m_tok.next();
        const bool a = left != 0.0;
        const bool b = factor() != 0.0;
        left = (isAnd ? a && b : isOr ? a || b : a != b) ? 1.0 : 0.0;
    }
}

double TMathParser::factor()
{
    switch (m_tok.kind) {
    case TMathToken::Integer:
    case TMathToken::Real:
    case TMathToken::Hex: {
        const double value = checked(m_tok.number());
        m_tok.next();
        return value;
    }
    case TMathToken::Punct:
        return m_tok.isPunct('%') ? reference() : parenthesized();
    case TMathToken::Word:
        if (m_tok.isWord("pi") || m_tok.isWord("e")) {
            const double value = m_tok.isWord("pi") ? std::numbers::pi : std::numbers::e;
            m_tok.next();
            return value;
        }
        return function();
    default:
        syntaxError();
    }
}

double TMathParser::parenthesized()
{
    expect('(');
    const double value = nested();
    expect(')');
    return value;
}

// "%0" is the last result; "%i" an argument, "%i(v)" a call of it, "%i[k]" and "%i[k, m]" an item of the
// array or matrix it gives.
double TMathParser::reference()
{
    m_tok.next();
    bool ok = false;
    const qlonglong i = m_tok.kind == TMathToken::Integer ? m_tok.token.toLongLong(&ok) : -1;
    if (!ok || i > m_args.argumentCount()) syntaxError();
    m_tok.next();
    if (i == 0) return m_args.lastResult();
    const int n = int(i);
    if (m_tok.isPunct('(')) return checked(m_args.callArgument(n, parenthesized()));
    if (!m_tok.isPunct('[')) return checked(m_args.argument(n));
    m_tok.next();
    const double row = nested();
    if (m_tok.isPunct(']')) {
        m_tok.next();
        return checked(m_args.arrayItem(n, row));
    }
    expect(',');
    const double column = nested();
    expect(']');
    return checked(m_args.matrixItem(n, row, column));
}

double TMathParser::function()
{
    const TMathFunction *f = FindMathFunction(m_tok.token);
    if (!f) syntaxError();
    m_tok.next();
    expect('(');
    TMathFunctionArgs args{nested()};
    while (args.size() < f->maxArgs && m_tok.isPunct(',')) {
        m_tok.next();
        args.push_back(nested());
    }
    if (args.size() < f->minArgs) syntaxError();
    expect(')');
    return checked(f->evaluate(args, m_angleFactor));
}
