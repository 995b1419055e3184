// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/MathTokenizer.h"

#include <charconv>
#include <limits>

namespace {

constexpr char EndMark = 1;

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || uint8_t(c) >= 192;
}

int hexValue(char c)
{
    if (isDigit(c)) return c - '0';
    return (c | 0x20) - 'a' + 10;
}

// The value of a decimal number token (digits, an optional point and an optional exponent "e-12"); a
// number too large for a double is infinite, one too small is 0.
double decimalValue(const QByteArray &text)
{
    double value = 0.0;
    const auto result = std::from_chars(text.constData(), text.constData() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        return text.contains("e-") ? 0.0 : std::numeric_limits<double>::infinity();
    return value;
}

} // namespace

void TMathTokenizer::start(const QByteArray &text)
{
    m_text = text;
    position = 1;
    kind = TMathToken::End;
    token.clear();
}

char TMathTokenizer::at(int pos) const
{
    return pos >= 1 && pos <= m_text.size() ? m_text[pos - 1] : EndMark;
}

int TMathTokenizer::skipBlanks(int pos) const
{
    while (isBlank(at(pos)))
        ++pos;
    return pos;
}

void TMathTokenizer::next()
{
    position = skipBlanks(position);
    token.clear();
    const char c = at(position);
    if (c == EndMark)
        kind = TMathToken::End;
    else if (c == '$')
        readHex(1);
    else if (c == '0' && at(position + 1) == 'x')
        readHex(2);
    else if (isDigit(c) || c == '.')
        readNumber();
    else if (isLetter(c))
        readWord();
    else
        readSymbol(c);
}

void TMathTokenizer::readNumber()
{
    while (isDigit(at(position)))
        token += at(position++);
    if (at(position) == '.') {
        token += at(position++);
        while (isDigit(at(position)))
            token += at(position++);
    }
    if (token == ".") {
        kind = TMathToken::Invalid;
        return;
    }
    kind = token.contains('.') ? TMathToken::Real : TMathToken::Integer;
    readExponent();
}

// An "E" after a number (blanks allowed around it and its sign) must be followed by digits.
void TMathTokenizer::readExponent()
{
    int pos = skipBlanks(position);
    if (at(pos) != 'e' && at(pos) != 'E') return;
    QByteArray exponent = "e";
    pos = skipBlanks(pos + 1);
    if (at(pos) == '+' || at(pos) == '-') exponent += at(pos++);
    pos = skipBlanks(pos);
    const int digitsStart = pos;
    while (isDigit(at(pos)))
        exponent += at(pos++);
    if (pos == digitsStart) {
        // Reported at the "E" itself.
        position = skipBlanks(position) + 1;
        kind = TMathToken::Invalid;
        token.clear();
        return;
    }
    position = pos;
    token += exponent;
    kind = TMathToken::Real;
}

void TMathTokenizer::readHex(int prefixLength)
{
    position += prefixLength;
    while (isHexDigit(at(position)))
        token += at(position++);
    kind = token.isEmpty() ? TMathToken::Invalid : TMathToken::Hex;
}

void TMathTokenizer::readWord()
{
    while (isLetter(at(position)) || isDigit(at(position))) {
        const char c = at(position++);
        token += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    }
    kind = TMathToken::Word;
}

void TMathTokenizer::readSymbol(char c)
{
    ++position;
    token = QByteArray(1, c);
    if (QByteArray("%(),[]").contains(c)) {
        kind = TMathToken::Punct;
    } else if (QByteArray("<=>").contains(c)) {
        kind = TMathToken::Punct;
        if (c != '=' && at(position) == '=') {
            token = c == '<' ? "{" : "}";
            ++position;
        }
    } else if (QByteArray("+-*/^").contains(c)) {
        const int pos = skipBlanks(position);
        // An operator directly followed by a sign is not accepted: "2*-3" needs "2*(-3)".
        kind = (at(pos) == '+' || at(pos) == '-') ? TMathToken::Invalid : TMathToken::Operator;
    } else {
        kind = TMathToken::Invalid;
    }
    if (kind == TMathToken::Invalid) token.clear();
}

double TMathTokenizer::number() const
{
    if (kind != TMathToken::Hex) return decimalValue(token);
    double value = 0.0;
    for (const char c : token)
        value = value * 16.0 + hexValue(c);
    return value;
}
