// The code page conversion: single-byte text to Unicode and back, foreign (possibly UTF-8) file text,
// upper case.
#include "FuzzInput.h"
#include "platform/Codepage.h"

#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzInput(data, size).rest();

    // Every byte but the one without a character comes back as it was.
    QByteArray expected = bytes;
    expected.replace('\x98', '?');
    FuzzCheck(ToCp1251(FromCp1251(bytes)) == expected, "single-byte round trip");

    const QByteArray foreign = FromForeignText(bytes);
    FuzzCheck(foreign.size() <= bytes.size(), "conversion never grows a text");
    // A byte order mark at the start is no part of the text (fromUtf8 drops it too).
    const QString unicode = QString::fromUtf8(bytes);
    if (QByteArrayView(bytes).isValidUtf8()) {
        // A text the code page holds converts exactly.
        if (FromCp1251(ToCp1251(unicode)) == unicode) FuzzCheck(FromCp1251(foreign) == unicode, "UTF-8 read");
    } else {
        FuzzCheck(foreign == bytes, "anything else is taken as it is");
    }
    ToCp1251(unicode);
    FuzzCheck(UpperCaseCp1251(bytes).size() == bytes.size(), "upper case keeps the length");
    return 0;
}
