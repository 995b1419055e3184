// SPDX-License-Identifier: GPL-3.0-or-later
// Command-line arguments as text: UTF-8 first, then the locale's own encoding, refused when neither
// reads them.
#include "shared/ArgumentText.h"

#include <gtest/gtest.h>

namespace {

TEST(ArgumentText, Utf8FirstThenTheLocalesEncodingOrARefusal)
{
    const struct
    {
        QByteArray bytes;
        QByteArray codeset;
        const char16_t *text; // null: refused
    } cases[] = {
        {"Caf\xC3\xA9", "UTF-8", u"Café"},
        // Valid UTF-8 whatever the locale: a playout's titles under cron, where the locale is ASCII.
        {"\xD0\x9A\xD0\xB8\xD0\xBD\xD0\xBE", "ANSI_X3.4-1968", u"Кино"},
        {"Caf\xC3\xA9", "ISO-8859-1", u"Café"},
        // Not UTF-8: the locale's encoding reads it, when it is another one.
        {"Caf\xE9", "ISO-8859-1", u"Café"},
        {"\xCA\xE8\xED\xEE", "CP1251", u"Кино"},
        {"\xCA\xE8\xED\xEE", "KOI8-R", u"йХМН"},
        // And is refused otherwise: never a "?" in its place.
        {"Caf\xE9", "UTF-8", nullptr},
        {"Caf\xE9", "ANSI_X3.4-1968", nullptr},
        {"\xC3(", "UTF-8", nullptr},
        {"Caf\xE9", "NO-SUCH-ENCODING", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes.toStdString() + " in " + c.codeset.toStdString());
        const ArgumentText read = ReadArgument(c.bytes, c.codeset);
        if (c.text) {
            EXPECT_EQ(read.problem, QString());
            EXPECT_EQ(read.text, QString::fromUtf16(c.text));
        } else {
            EXPECT_EQ(read.text, QString());
            EXPECT_EQ(read.problem, QStringLiteral("not UTF-8, nor text in the locale's encoding (%1)")
                                        .arg(QString::fromLatin1(c.codeset)));
        }
    }
    EXPECT_EQ(EscapedBytes("Caf\xE9\n"), "Caf\\xE9\\x0A");
}

} // namespace
