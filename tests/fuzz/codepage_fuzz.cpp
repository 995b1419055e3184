// SPDX-License-Identifier: GPL-3.0-or-later
// The code page conversion: single-byte text to Unicode and back, foreign (UTF-8 or UTF-16) file text,
// the nearest spelling of characters the code page lacks, one line for a command, upper case.
#include "FuzzInput.h"
#include "shared/Codepage.h"

#include <QList>
#include <QString>
#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzInput(data, size).rest();

    // Every byte but the one without a character comes back as it was.
    QByteArray expected = bytes;
    expected.replace('\x98', '?');
    FuzzCheck(ToCp1251(FromCp1251(bytes)) == expected, "single-byte round trip");

    const QByteArray foreign = FromForeignText(bytes);
    FuzzCheck(foreign.size() <= bytes.size(), "conversion never grows a text");
    const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    // A byte order mark at the start is no part of the text (fromUtf8 drops it too).
    const QString unicode = QString::fromUtf8(bytes);
    if (utf16) {
        // A UTF-16 text is converted (its byte order mark is no UTF-8), and bounded as above.
    } else if (QByteArrayView(bytes).isValidUtf8()) {
        // A text the code page holds converts exactly.
        if (FromCp1251(ToCp1251(unicode)) == unicode) FuzzCheck(FromCp1251(foreign) == unicode, "UTF-8 read");
    } else {
        FuzzCheck(foreign == bytes, "anything else is taken as it is");
    }
    // Any Unicode text: one character gives at most two bytes (its nearest spelling, or "?").
    FuzzCheck(ToCp1251(unicode).size() <= 2 * unicode.toUcs4().size(), "bounded spelling");
    const QByteArray line = OneLine(bytes);
    FuzzCheck(line.size() <= bytes.size() &&
                  std::none_of(line.begin(), line.end(), [](char c) { return uchar(c) < 0x20 || c == 0x7F; }),
              "one line");
    FuzzCheck(UpperCaseCp1251(bytes).size() == bytes.size(), "upper case keeps the length");
    return 0;
}
