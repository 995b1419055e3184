#include "elements/hiFormatStr.h"

#include "runtime/Read.h"

namespace {

// Marks the start of an inserted argument, so that a tag in front of it never runs into its digits.
constexpr char ArgumentMark = '\x01';
// Stands for an escaped "%" until the end, where no tag can be made of it any more.
constexpr char EscapedPercent = '\0';

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

QByteArray escapePercents(const QByteArray &mask)
{
    if (!mask.contains("%%")) return mask;
    QByteArray out;
    out.reserve(mask.size());
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const bool pair = mask[i] == '%' && i + 1 < mask.size() && mask[i + 1] == '%';
        out.append(pair ? EscapedPercent : mask[i]);
        i += pair ? 1 : 0;
    }
    return out;
}

// One pass over the text: every tag not followed by a digit becomes the mark and the argument. The
// search goes on in the old text behind the tag, so an argument is never searched for its own tag.
QByteArray substitute(const QByteArray &text, const QByteArray &tag, const QByteArray &argument)
{
    qsizetype at = text.indexOf(tag);
    if (at < 0) return text;
    QByteArray out;
    out.reserve(text.size() + argument.size() + 1);
    qsizetype done = 0;
    for (; at >= 0; at = text.indexOf(tag, at + tag.size())) {
        const qsizetype behind = at + tag.size();
        if (behind < text.size() && isDigit(text[behind])) continue;
        out.append(text.constData() + done, at - done);
        out.append(ArgumentMark);
        out.append(argument);
        done = behind;
    }
    out.append(text.constData() + done, text.size() - done);
    return out;
}

QByteArray finish(const QByteArray &text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    char *to = out.data();
    for (const char c : text) {
        if (c != ArgumentMark) *to++ = c == EscapedPercent ? '%' : c;
    }
    out.truncate(to - out.constData());
    return out;
}

} // namespace

THIFormatStr::THIFormatStr(uint16_t argCount) : dtArg(argCount) {}

void THIFormatStr::doFormat(TData &data, uint16_t)
{
    QByteArray result = escapePercents(Mask);
    for (size_t i = 0; i < dtArg.size(); ++i) {
        const QByteArray argument = ReadString(data, dtArg[i]);
        result = substitute(result, "%" + IntToStr(int32_t(i + 1)), argument);
    }
    m_result = finish(result);
    ContinueWithString(data, onFormatted, m_result);
}

void THIFormatStr::getResult(TData &data, uint16_t)
{
    SetString(data, m_result);
}
