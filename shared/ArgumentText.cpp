// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/ArgumentText.h"

#include <QStringDecoder>

#include <cerrno>
#include <clocale>
#include <iconv.h>
#include <langinfo.h>

namespace {
bool isUtf8OrAscii(const QByteArray &codeset)
{
    const QByteArray name = codeset.toUpper();
    return name == "UTF-8" || name == "UTF8" || name == "ANSI_X3.4-1968" || name == "ASCII" ||
           name == "US-ASCII";
}

// `bytes` converted from `codeset`; false when the encoding is unknown or a byte sequence is not in it.
bool convert(const QByteArray &bytes, const QByteArray &codeset, QString &text)
{
    const iconv_t converter = ::iconv_open("UTF-8", codeset.constData());
    if (converter == iconv_t(-1)) return false;
    QByteArray in = bytes;
    QByteArray out(bytes.size() * 4 + 4, '\0');
    char *from = in.data();
    size_t fromLeft = size_t(in.size());
    char *to = out.data();
    size_t toLeft = size_t(out.size());
    const size_t done = ::iconv(converter, &from, &fromLeft, &to, &toLeft);
    ::iconv_close(converter);
    if (done == size_t(-1) || fromLeft != 0) return false;
    text = QString::fromUtf8(out.constData(), out.size() - qsizetype(toLeft));
    return true;
}
} // namespace

ArgumentText ReadArgument(const QByteArray &bytes, const QByteArray &codeset)
{
    ArgumentText result;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    result.text = utf8.decode(bytes);
    if (!utf8.hasError()) return result;
    result.text.clear();
    if (isUtf8OrAscii(codeset) || !convert(bytes, codeset, result.text))
        result.problem = QStringLiteral("not UTF-8, nor text in the locale's encoding (%1)")
                             .arg(QString::fromLatin1(codeset));
    return result;
}

QByteArray LocaleCodeset()
{
    std::setlocale(LC_CTYPE, "");
    return QByteArray(::nl_langinfo(CODESET));
}

QByteArray EscapedBytes(const QByteArray &text)
{
    QByteArray shown;
    for (const char byte : text) {
        const auto c = static_cast<unsigned char>(byte);
        if (c >= 0x20 && c < 0x7F)
            shown += char(c);
        else
            shown += "\\x" + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
    }
    return shown;
}
