// SPDX-License-Identifier: GPL-3.0-or-later
// Files that other programs write: missing, empty, huge, binary, in UTF-8 or with LF line ends, not a file.
#include "platform/ExternalText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class ExternalTextTest : public ::testing::Test
{
  protected:
    QString path(const char *name) const { return m_dir.path() + QLatin1Char('/') + QLatin1String(name); }
    QString write(const char *name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    QTemporaryDir m_dir;
};

TEST_F(ExternalTextTest, TextsAsTheyAreRead)
{
    const struct
    {
        const char *what;
        QByteArray bytes;
        QByteArray text;
    } cases[] = {
        {"empty file", "", ""},
        {"CR LF lines", "NEWS\r\nAT 9\r\n", "NEWS\r\nAT 9"},
        {"LF lines", "NEWS\nAT 9\n", "NEWS\r\nAT 9"},
        {"CR lines", "NEWS\rAT 9", "NEWS\r\nAT 9"},
        {"an empty line inside", "A\n\nB", "A\r\n\r\nB"},
        // The code page has Cyrillic but no "\u00e9": that becomes its base letter.
        {"UTF-8 accents and Cyrillic", "Caf\xC3\xA9 \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82",
         "Cafe \xCF\xF0\xE8\xE2\xE5\xF2"},
        // UTF-16 with its byte order mark, as some players write their now-playing file.
        {"UTF-16 little-endian lines",
         QByteArray("\xFF\xFE"
                    "C\0"
                    "a\0"
                    "f\0\xE9\0\r\0\n\0\x1F\x04",
                    16),
         "Cafe\r\n\xCF"},
        {"UTF-16 big-endian", QByteArray("\xFE\xFF\0M\0\xF6\0t", 8), "Mot"},
        {"UTF-8 quotes and dashes the code page has",
         "\xE2\x80\x9CHit\xE2\x80\x9D \xE2\x80\x94 \xC2\xAB"
         "1\xC2\xBB",
         "\x93Hit\x94 \x97 \xAB"
         "1\xBB"},
        {"code-page bytes stay", "Caf\xE9 \xCF\xF0\xE8", "Caf\xE9 \xCF\xF0\xE8"},
        {"binary bytes", QByteArray("\x01\x00\xFF\xFE\x80", 5), QByteArray("\x01\x00\xFF\xFE\x80", 5)},
    };
    for (const auto &c : cases) {
        const std::optional<QByteArray> text = ReadExternalText(write("file.txt", c.bytes));
        ASSERT_TRUE(text.has_value()) << c.what;
        EXPECT_EQ(*text, c.text) << c.what;
    }
}

TEST_F(ExternalTextTest, WhatIsNoReadableFileGivesNothing)
{
    QDir(m_dir.path()).mkdir(QStringLiteral("folder"));
    ASSERT_EQ(::mkfifo(path("pipe").toLocal8Bit().constData(), 0600), 0);
    const QString cases[] = {path("missing.txt"), path("folder"), path("pipe"), QString()};
    for (const QString &name : cases)
        EXPECT_FALSE(ReadExternalText(name).has_value()) << name.toStdString();

    const QString locked = write("locked.txt", "SECRET");
    ::chmod(locked.toLocal8Bit().constData(), 0);
    if (::geteuid() != 0) {
        EXPECT_FALSE(ReadExternalText(locked).has_value());
    }
}

TEST_F(ExternalTextTest, OnlyTheStartOfAHugeFileIsRead)
{
    // A sparse file of 1 GB: "BIG" and then zero bytes.
    const QString huge = write("huge.txt", "BIG");
    ASSERT_TRUE(QFile::resize(huge, qint64(1) << 30));
    const std::optional<QByteArray> text = ReadExternalText(huge);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->size(), ExternalTextLimit);
    EXPECT_TRUE(text->startsWith("BIG"));
}

TEST_F(ExternalTextTest, AUtf8CharacterCutAtTheLimitIsLeftOut)
{
    // One Cyrillic letter, ASCII up to one byte before the limit, then a letter whose second byte lies
    // beyond it.
    const QByteArray zhe = "\xD0\x96";
    const QByteArray fill(ExternalTextLimit - 3, 'x');
    const std::optional<QByteArray> text = ReadExternalText(write("cut.txt", zhe + fill + zhe + zhe));
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "\xC6" + fill) << "still read as UTF-8, without the cut letter";
}

TEST(JoinLinesCrLfTest, LineEnds)
{
    const struct
    {
        QByteArray in, out;
    } cases[] = {{"", ""},
                 {"A", "A"},
                 {"A\n", "A"},
                 {"A\r\nB\nC\rD", "A\r\nB\r\nC\r\nD"},
                 {"\n\nA", "\r\n\r\nA"},
                 {"A\r\n\r\n", "A\r\n"}};
    for (const auto &c : cases)
        EXPECT_EQ(JoinLinesCrLf(c.in), c.out) << c.in.toStdString();
}

} // namespace
