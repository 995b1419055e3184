// SPDX-License-Identifier: GPL-3.0-or-later
// The grammar of the expression language of THIMathParse.
#pragma once

#include "elements/MathTokenizer.h"

#include <cstdint>

// Error codes of an evaluation.
enum : int16_t { MathNoError = -1, MathSyntaxError = 0, MathCalcError = 1 };

// Thrown inside an evaluation; it ends the evaluation at once.
struct TMathError
{
    int16_t code;
};

// Where "%i" references take their values from.
class TMathArguments
{
  public:
    virtual ~TMathArguments() = default;
    virtual int argumentCount() const = 0;
    // "%0".
    virtual double lastResult() const = 0;
    // "%i", "%i(v)", "%i[k]" and "%i[k, m]" for 1 <= i <= argumentCount().
    virtual double argument(int i) = 0;
    virtual double callArgument(int i, double value) = 0;
    virtual double arrayItem(int i, double index) = 0;
    virtual double matrixItem(int i, double row, double column) = 0;
};

// Evaluates the tokens of `tokenizer` by the grammar; throws TMathError.
class TMathParser
{
  public:
    TMathParser(TMathTokenizer &tokenizer, TMathArguments &arguments, double angleFactor)
        : m_tok(tokenizer), m_args(arguments), m_angleFactor(angleFactor)
    {
    }

    // How deeply brackets, function calls and argument indexes may nest; deeper is a syntax error, reported
    // where the contents of the first bracket too many begin.
    static constexpr int MaxNesting = 256;

    // Reads the first token and evaluates the whole expression.
    double evaluate();

  private:
    double comparison();
    // A comparison one nesting level deeper.
    double nested();
    double sum();
    double term();
    double power();
    double signedValue();
    double logic();
    double factor();
    // "(", a comparison, ")".
    double parenthesized();
    double reference();
    double function();
    // Requires the punctuation `c` as the current token and reads the next one.
    void expect(char c);
    [[noreturn]] void syntaxError() const;

    TMathTokenizer &m_tok;
    TMathArguments &m_args;
    double m_angleFactor;
    int m_nesting = 0;
};
