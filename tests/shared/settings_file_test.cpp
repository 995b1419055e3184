// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing single keys of a settings file, with files as other programs and people leave them.
#include "shared/SettingsFile.h"
#include "support/ProgramFolderFixture.h"

#include <cctype>
#include <sys/stat.h>

namespace {

// A literal with its NUL bytes.
template <size_t N> QByteArray bytes(const char (&text)[N])
{
    return QByteArray(text, N - 1);
}

// Test names and printed parameters: the case's description in letters and digits.
template <class Case> std::string CaseName(const ::testing::TestParamInfo<Case> &info)
{
    std::string name;
    for (const char *p = info.param.name; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
}

class SettingsFileTest : public ProgramFolderFixture
{
  protected:
    SettingsFile file() const { return SettingsFile(homeFile(QStringLiteral("rds.ini"))); }
    void setContent(const QByteArray &bytes) const { writeBytes(homeFile(QStringLiteral("rds.ini")), bytes); }
    QByteArray content() const { return readBytes(homeFile(QStringLiteral("rds.ini"))); }
    // Each replacement of the file is a new file.
    ino_t inode() const
    {
        struct stat info = {};
        return ::stat(QFile::encodeName(homeFile(QStringLiteral("rds.ini"))).constData(), &info) == 0
                   ? info.st_ino
                   : 0;
    }
};

struct ReadCase
{
    const char *name;
    QByteArray content;
    QByteArray section;
    QByteArray key;
    QByteArray text;
    int32_t integer;
};

void PrintTo(const ReadCase &c, std::ostream *out)
{
    *out << c.name;
}

// Every case is read both as text and as an integer with the default 77.
const ReadCase ReadCases[] = {
    {"windows file, other letter case", "[rds settings]\r\npty=5\r\n", "RDS Settings", "PTY", "5", 5},
    {"slash in key", "[RDS Settings]\r\nM/S=1\r\n", "RDS Settings", "M/S", "1", 1},
    {"key with spaces and arrow", "[Dynamic RT and PS]\r\nabc -> ABC=1\r\n", "Dynamic RT and PS",
     "abc -> ABC", "1", 1},
    {"spaces around names and value", "  [ RDS Settings ]  \r\n  PS  =  MY RADIO  \r\n", "RDS Settings", "PS",
     "MY RADIO", 0},
    {"LF line ends", "[A]\nk=12\n", "A", "K", "12", 12},
    {"no final line end", "[A]\r\nk=12", "A", "k", "12", 12},
    {"equals sign in the value", "[A]\r\nRT=a=b\r\n", "A", "RT", "a=b", 0},
    {"single-byte Cyrillic", "[A]\r\nPS=\xcf\xd0\xc8\xc2\xc5\xd2\r\n", "A", "PS", "\xcf\xd0\xc8\xc2\xc5\xd2",
     0},
    {"missing key", "[A]\r\nk=1\r\n", "A", "other", "", 77},
    {"missing section", "[A]\r\nk=1\r\n", "B", "k", "", 77},
    {"key of another section", "[A]\r\nk=1\r\n[B]\r\nj=2\r\n", "B", "k", "", 77},
    {"comment line", "[A]\r\n;k=9\r\nk=3\r\n", "A", "k", "3", 3},
    {"key before every section", "k=9\r\n[A]\r\nx=1\r\n", "A", "k", "", 77},
    {"line without equals sign", "[A]\r\nk\r\nk=4\r\n", "A", "k", "4", 4},
    {"empty value", "[A]\r\nk=\r\n", "A", "k", "", 0},
    {"not a number", "[A]\r\nk=abc\r\n", "A", "k", "abc", 0},
    {"digits then text", "[A]\r\nk=12abc\r\n", "A", "k", "12abc", 12},
    {"negative", "[A]\r\nk=-12x\r\n", "A", "k", "-12x", -12},
    {"plus sign is not a number", "[A]\r\nk=+5\r\n", "A", "k", "+5", 0},
    {"overflow wraps", "[A]\r\nk=4294967297\r\n", "A", "k", "4294967297", 1},
    {"duplicate key: first wins", "[A]\r\nk=1\r\nk=2\r\n", "A", "k", "1", 1},
    {"duplicate section: first wins", "[A]\r\nk=1\r\n[A]\r\nk=2\r\n", "A", "k", "1", 1},
    {"duplicate section: key only in the second", "[A]\r\nx=1\r\n[a]\r\nk=2\r\n", "A", "k", "2", 2},
    {"binary garbage around the key", bytes("\x00\x01\xff[\r\n\r\r[A]\r\n\x00\x00=\x7f\r\nk=5\r\n\xfe\xff"),
     "A", "k", "5", 5},
    {"lone CR is no line end", "[A]\rk=1\r\n", "A", "k", "", 77},
    {"empty file", "", "A", "k", "", 77},
    {"UTF-8 byte-order mark before the first section", "\xEF\xBB\xBF[A]\r\nk=5\r\n", "A", "k", "5", 5},
    {"byte-order mark inside the file is text", "[A]\r\n\xEF\xBB\xBF[B]\r\nk=5\r\n", "B", "k", "", 77},
    {"double quotes keep the spaces inside", "[A]\r\nPS= \"  JAZZ\" \r\n", "A", "PS", "  JAZZ", 0},
    {"quoted number", "[A]\r\nk=\"12\"\r\n", "A", "k", "12", 12},
    {"a lone quote is kept", "[A]\r\nk=\"\r\n", "A", "k", "\"", 0},
    {"only one pair of quotes goes", "[A]\r\nk=\"\"x\"\"\r\n", "A", "k", "\"x\"", 0},
    {"quotes not at both ends stay", "[A]\r\nk=\"a\" b\r\n", "A", "k", "\"a\" b", 0},
};

class SettingsFileRead : public SettingsFileTest, public ::testing::WithParamInterface<ReadCase>
{
};

TEST_P(SettingsFileRead, ReadsTextAndInteger)
{
    const ReadCase &c = GetParam();
    setContent(c.content);
    EXPECT_EQ(file().readText(c.section, c.key), c.text);
    EXPECT_EQ(file().readInteger(c.section, c.key, 77), c.integer);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsFileRead, ::testing::ValuesIn(ReadCases), CaseName<ReadCase>);

TEST_F(SettingsFileTest, MissingFileReadsEmptyAndDefault)
{
    EXPECT_EQ(file().readText("A", "k"), QByteArray(""));
    EXPECT_EQ(file().readInteger("A", "k", -3), -3);
}

TEST_F(SettingsFileTest, LongLinesAreReadAndCutToTheLimit)
{
    const QByteArray longValue(100000, 'x');
    setContent("[A]\r\nlong=" + longValue + "\r\n" + QByteArray(100000, ';') + "\r\nk=7");
    EXPECT_EQ(file().readText("A", "long"), longValue.left(SettingsFile::MaxTextLength));
    EXPECT_EQ(file().readInteger("A", "k", 0), 7);
    EXPECT_TRUE(file().write("A", "k", "8"));
    EXPECT_EQ(file().readInteger("A", "k", 0), 8);
    EXPECT_EQ(file().readText("A", "long").size(), SettingsFile::MaxTextLength);
}

struct WriteCase
{
    const char *name;
    QByteArray before;
    QByteArray section;
    QByteArray key;
    QByteArray value;
    QByteArray after;
};

void PrintTo(const WriteCase &c, std::ostream *out)
{
    *out << c.name;
}

const WriteCase WriteCases[] = {
    {"creates the file", "", "A", "k", "1", "[A]\r\nk=1\r\n"},
    {"changes the key in place, keeping its spelling and every other line",
     "; comment\r\n[Other]\r\nx=1\r\n\r\n[rds settings]\r\nunknown line\r\npty=3\r\n;tail\r\n",
     "RDS Settings", "PTY", "7",
     "; comment\r\n[Other]\r\nx=1\r\n\r\n[rds settings]\r\nunknown line\r\npty=7\r\n;tail\r\n"},
    {"adds a key after the section's last key", "[A]\r\nx=1\r\n\r\n; about B\r\n[B]\r\ny=2\r\n", "a", "k",
     "v", "[A]\r\nx=1\r\nk=v\r\n\r\n; about B\r\n[B]\r\ny=2\r\n"},
    {"adds a key to an empty section", "[A]\r\n[B]\r\n", "B", "k", "v", "[A]\r\n[B]\r\nk=v\r\n"},
    {"adds a section at the end", "[A]\r\nx=1", "New Section", "Key", "Some value",
     "[A]\r\nx=1\r\n\r\n[New Section]\r\nKey=Some value\r\n"},
    {"LF file comes out with CR LF", "[A]\nx=1\ny=2\n", "A", "y", "3", "[A]\r\nx=1\r\ny=3\r\n"},
    {"duplicate key: the first changes", "[A]\r\nk=1\r\nk=2\r\n", "A", "k", "9", "[A]\r\nk=9\r\nk=2\r\n"},
    {"duplicate section: new key goes to the first", "[A]\r\nx=1\r\n[A]\r\ny=2\r\n", "A", "k", "3",
     "[A]\r\nx=1\r\nk=3\r\n[A]\r\ny=2\r\n"},
    {"a line break ends the value", "", "A", "k", "one\r\n[B]\r\nx=2", "[A]\r\nk=one\r\n"},
    {"binary garbage is kept", bytes("\x00\xff\r\n[A]\r\nk=1\r\n\x01\x02"), "A", "k", "2",
     bytes("\x00\xff\r\n[A]\r\nk=2\r\n\x01\x02\r\n")},
    {"byte-order mark is kept and the first section found", "\xEF\xBB\xBF[A]\nk=1\n", "A", "k", "2",
     "\xEF\xBB\xBF[A]\r\nk=2\r\n"},
    {"leading spaces go in quotes", "", "RDS Settings", "PS", "  JAZZ",
     "[RDS Settings]\r\nPS=\"  JAZZ\"\r\n"},
    {"a trailing tab goes in quotes", "", "A", "k", "x\t", "[A]\r\nk=\"x\t\"\r\n"},
    {"a quoted value gets a second pair", "", "A", "k", "\"HITS\"", "[A]\r\nk=\"\"HITS\"\"\r\n"},
    {"spaces inside only: no quotes", "", "A", "k", "MY  RADIO", "[A]\r\nk=MY  RADIO\r\n"},
};

class SettingsFileWrite : public SettingsFileTest, public ::testing::WithParamInterface<WriteCase>
{
};

TEST_P(SettingsFileWrite, ProducesTheFile)
{
    const WriteCase &c = GetParam();
    if (!c.before.isEmpty()) setContent(c.before);
    EXPECT_TRUE(file().write(c.section, c.key, c.value));
    EXPECT_EQ(content(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsFileWrite, ::testing::ValuesIn(WriteCases), CaseName<WriteCase>);

TEST_F(SettingsFileTest, TextValuesComeBackAsWritten)
{
    for (const QByteArray value :
         {"  JAZZ", "JAZZ  ", " ", "\"", "\"\"", "\" quoted \"", "'single'", "a\"b", ""}) {
        ASSERT_TRUE(file().write("RDS Settings", "PS", value));
        EXPECT_EQ(file().readText("RDS Settings", "PS"), value) << content().constData();
    }
}

TEST_F(SettingsFileTest, RewritingAWindowsFileWithItsOwnValuesLeavesItUntouched)
{
    const QByteArray windows = "[Select device]\r\nCOM Port=COM3\r\nDevice=1\r\n\r\n"
                               "[rds settings]\r\npty=5\r\nM/S=1\r\nPS=MY RADIO\r\n"
                               "RT=\xd0\xe0\xe4\xe8\xee now playing\r\n\r\n"
                               "[Dynamic RT and PS]\r\nabc -> ABC=1\r\nScroll/Page select=Page mode\r\n";
    setContent(windows);
    const std::pair<QByteArray, QByteArray> keys[] = {{"Select device", "COM Port"},
                                                      {"Select device", "Device"},
                                                      {"RDS Settings", "PTY"},
                                                      {"RDS Settings", "M/S"},
                                                      {"RDS Settings", "PS"},
                                                      {"RDS Settings", "RT"},
                                                      {"Dynamic RT and PS", "abc -> ABC"},
                                                      {"Dynamic RT and PS", "Scroll/Page select"}};
    const ino_t before = inode();
    for (const auto &[section, key] : keys)
        EXPECT_TRUE(file().write(section, key, file().readText(section, key)));
    EXPECT_EQ(content(), windows);
    EXPECT_EQ(inode(), before) << "nothing changed, so the file was not replaced";
    EXPECT_EQ(file().readText("RDS Settings", "RT"), "\xd0\xe0\xe4\xe8\xee now playing");
    EXPECT_TRUE(file().write("RDS Settings", "PTY", "6"));
    EXPECT_NE(inode(), before) << "a change replaces the file";
}

TEST_F(SettingsFileTest, RemoveDeletesOnlyTheKeyLine)
{
    setContent("[A]\r\nx=1\r\nk=2\r\n; c\r\n");
    EXPECT_TRUE(file().remove("a", "K"));
    EXPECT_EQ(content(), "[A]\r\nx=1\r\n; c\r\n");
    EXPECT_TRUE(file().remove("A", "k"));
    EXPECT_EQ(content(), "[A]\r\nx=1\r\n; c\r\n");
}

} // namespace
