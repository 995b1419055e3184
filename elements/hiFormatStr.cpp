// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiFormatStr.h"

#include "runtime/Read.h"

#include <string>

namespace {

// The text is worked on as a string of symbols: the 256 byte values, and two marks that no byte can be,
// so that every byte of the mask and of the arguments comes out as it went in.
using Symbols = std::u16string;
// Marks the start of an inserted argument, so that a tag in front of it never runs into its digits.
constexpr char16_t ArgumentMark = 0x100;
// Stands for an escaped "%" until the end, where no tag can be made of it any more.
constexpr char16_t EscapedPercent = 0x101;

bool isDigit(char16_t c)
{
    return c >= '0' && c <= '9';
}

Symbols symbols(const QByteArray &bytes)
{
    Symbols out;
    out.reserve(size_t(bytes.size()));
    for (const char c : bytes)
        out.push_back(char16_t(static_cast<unsigned char>(c)));
    return out;
}

Symbols escapePercents(const QByteArray &mask)
{
    Symbols out;
    out.reserve(size_t(mask.size()));
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const bool pair = mask[i] == '%' && i + 1 < mask.size() && mask[i + 1] == '%';
        out.push_back(pair ? EscapedPercent : char16_t(static_cast<unsigned char>(mask[i])));
        i += pair ? 1 : 0;
    }
    return out;
}

// One pass over the text: every tag not followed by a digit becomes the mark and the argument. The
// search goes on in the old text behind the tag, so an argument is never searched for its own tag.
Symbols substitute(const Symbols &text, const Symbols &tag, const Symbols &argument)
{
    size_t at = text.find(tag);
    if (at == Symbols::npos) return text;
    Symbols out;
    out.reserve(text.size() + argument.size() + 1);
    size_t done = 0;
    for (; at != Symbols::npos; at = text.find(tag, at + tag.size())) {
        const size_t behind = at + tag.size();
        if (behind < text.size() && isDigit(text[behind])) continue;
        out.append(text, done, at - done);
        out.push_back(ArgumentMark);
        out.append(argument);
        done = behind;
    }
    out.append(text, done, Symbols::npos);
    return out;
}

QByteArray finish(const Symbols &text)
{
    QByteArray out(qsizetype(text.size()), Qt::Uninitialized);
    char *to = out.data();
    for (const char16_t c : text) {
        if (c != ArgumentMark) *to++ = c == EscapedPercent ? '%' : char(c);
    }
    out.truncate(to - out.constData());
    return out;
}

} // namespace

THIFormatStr::THIFormatStr(uint16_t argCount) : dtArg(argCount) {}

void THIFormatStr::doFormat(TData &data, uint16_t)
{
    Symbols result = escapePercents(Mask);
    for (size_t i = 0; i < dtArg.size(); ++i) {
        const QByteArray argument = ReadString(data, dtArg[i]);
        result = substitute(result, symbols("%" + IntToStr(int32_t(i + 1))), symbols(argument));
    }
    m_result = finish(result);
    ContinueWithString(data, onFormatted, m_result);
}

void THIFormatStr::getResult(TData &data, uint16_t)
{
    SetString(data, m_result);
}
