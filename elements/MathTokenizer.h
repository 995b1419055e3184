// SPDX-License-Identifier: GPL-3.0-or-later
// The tokenizer of the expression language of THIMathParse.
#pragma once

#include <QByteArray>
#include <cstdint>

enum class TMathToken : uint8_t { End, Integer, Real, Hex, Punct, Operator, Word, Invalid };

// Reads one token at a time from an expression that ends with the byte 1.
class TMathTokenizer
{
  public:
    // Starts reading `text` (ending with the byte 1) from its first character.
    void start(const QByteArray &text);
    void next();
    bool isPunct(char c) const { return kind == TMathToken::Punct && token.size() == 1 && token[0] == c; }
    bool isOperator(char c) const { return kind == TMathToken::Operator && token[0] == c; }
    bool isWord(const char *word) const { return kind == TMathToken::Word && token == word; }
    // The value of a number token.
    double number() const;

    TMathToken kind = TMathToken::End;
    QByteArray token;
    // 1-based position of the next character to read.
    int position = 1;

  private:
    char at(int pos) const;
    // The first position from `pos` on that holds no blank.
    int skipBlanks(int pos) const;
    void readNumber();
    void readExponent();
    void readHex(int prefixLength);
    void readWord();
    void readSymbol(char c);

    QByteArray m_text;
};
