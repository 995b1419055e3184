// SPDX-License-Identifier: GPL-3.0-or-later
// The dynamic texts page at work: the PS cycle, its control tags, the now-playing title, the RT cycle by
// model, files written by other programs, and the schedulers as sources.
#include "schemes/dynamic/DynamicTextsPageFixture.h"

namespace {

// The terminator the fixture answers for LineTerminator. Every command the page fires ends with
// it.
const QByteArray CrLf = "\r\n";

// For example, ps("NEWS    ") gives "PSNEWS    \r\n".
QByteArray ps(const QByteArray &payload)
{
    return "PS" + payload + CrLf;
}

// The PS payload is always eight characters. Short text is padded with spaces, long text is cut,
// and empty text gives eight spaces. Tags are filled from the fixed clock: %Time1% gives 12:00:00,
// and "%Day% %Date%" is cut to "Wed 09-1".
TEST_F(DynamicTextsPageTest, ThePsIsSentOnceAndAgainOnlyWhenItChanges)
{
    const struct
    {
        QByteArray file;
        QByteArray command;
    } steps[] = {
        {"NEWS", ps("NEWS    ")},
        {"%Time1%", ps("12:00:00")},
        {"A text longer than eight", ps("A text l")},
        {"", ps("        ")},
        {"%Day% %Date%", ps("Wed 09-1")},
    };
    startPs();
    for (const auto &step : steps) {
        // The count so far, so the wait below is for exactly one new command.
        const size_t sent = page->events.texts(P::PsCommand).size();
        useFile("Dynamic PS", "ps.txt", step.file);
        ASSERT_TRUE(waitFor(P::PsCommand, sent + 1)) << step.file.toStdString();
        EXPECT_EQ(page->events.texts(P::PsCommand).back(), step.command);
        // The same content is written again and two confirmed cycles are let pass. Neither may add
        // a command.
        useFile("Dynamic PS", "ps.txt", step.file);
        ASSERT_TRUE(anotherPsCycle());
        ASSERT_TRUE(anotherPsCycle());
        EXPECT_EQ(page->events.texts(P::PsCommand).size(), sent + 1) << "rewritten unchanged: nothing sent";
    }
}

TEST_F(DynamicTextsPageTest, ControlTagsInThePsFileSendTheirValuesOnlyWhenTheyChange)
{
    // The expected tag lists are cumulative over the steps, so a repeated value adds nothing. Step
    // 2's "<TA1 on air>" adds no TA event, while step 3's TA0 appends "0". Tags, with any words
    // inside their brackets, are removed from the PS text.
    const struct
    {
        QByteArray file;
        QByteArray command;
        std::vector<QByteArray> ta, tp, ms, pty;
    } steps[] = {
        {"A<TA1>", ps("A       "), {"1"}, {}, {}, {}},
        {"B <TA1 on air>", ps("B       "), {"1"}, {}, {}, {}},
        {"C<TA0><TP1><M/S1><PTY12>", ps("C       "), {"1", "0"}, {"1"}, {"1"}, {"12"}},
        {"D<PTY12><M/S1>", ps("D       "), {"1", "0"}, {"1"}, {"1"}, {"12"}},
        {"<PTY5 News>E", ps("E       "), {"1", "0"}, {"1"}, {"1"}, {"12", "5"}},
    };
    startPs();
    for (const auto &step : steps) {
        useFile("Dynamic PS", "ps.txt", step.file);
        // The wait is by value, not by count, because tag events arrive alongside the PS command.
        ASSERT_TRUE(waitForValue(P::PsCommand, step.command)) << step.file.toStdString();
        EXPECT_EQ(page->events.texts(P::Ta), step.ta) << step.file.toStdString();
        EXPECT_EQ(page->events.texts(P::Tp), step.tp) << step.file.toStdString();
        EXPECT_EQ(page->events.texts(P::MusicSpeech), step.ms) << step.file.toStdString();
        EXPECT_EQ(page->events.texts(P::Pty), step.pty) << step.file.toStdString();
    }
}

TEST_F(DynamicTextsPageTest, TheNowPlayingTitleScrollsThroughThePs)
{
    useFile("Dynamic PS", "ps.txt", "%NPFile%");
    // UTF-8 from a player, upper-cased with the Cyrillic letters.
    useFile("Now playing", "np.txt", "hello \xD0\xBC\xD0\xB8\xD1\x80\n");
    // Upper-casing and scrolling are both switched on before the cycle starts.
    QTest::mouseClick(control<QAbstractButton>("Abc -> ABC"), Qt::LeftButton);
    QTest::mouseClick(control<QAbstractButton>("Scrolling PS"), Qt::LeftButton);
    startPs();
    // Eight-character windows over the title: first all blank, then "HELLO" with the first two
    // Cyrillic letters (one byte each), then shifted by one.
    for (const QByteArray &window : {ps("        "), ps("HELLO \xCC\xC8"), ps("ELLO \xCC\xC8\xD0")})
        ASSERT_TRUE(waitForValue(P::PsCommand, window)) << window.toStdString();
    // The label shows the whole title upper-cased as Unicode, with the trailing newline gone.
    EXPECT_EQ(label("Now playing"),
              QStringLiteral("'Now playing' text file path: [ HELLO \u041C\u0418\u0420 ]"));
}

TEST_F(DynamicTextsPageTest, TheRtLengthFollowsTheModel)
{
    // Seventy characters, longer than every model's limit, so each step shows the cut.
    const QByteArray seventy = QByteArray("0123456789").repeated(7);
    useFile("Dynamic RT", "rt.txt", seventy);
    setFromFile(true);
    page->fire(P::SetDynamicRt, number(1));
    const struct
    {
        int32_t device; // -1: none given yet
        QByteArray command;
    } steps[] = {
        {-1, CrLf},
        {0, "RT" + seventy.left(64) + CrLf},
        {1, "RT" + seventy.left(32) + CrLf},
        {2, "RT" + seventy.left(35) + CrLf},
        {7, "RT" + seventy.left(35) + CrLf},
    };
    for (const auto &step : steps) {
        if (step.device >= 0) page->fire(P::DeviceIndex, number(step.device));
        ASSERT_TRUE(waitForValue(P::RtCommand, step.command)) << step.device;
    }
    // Lines are joined by a space, é becomes e, each Cyrillic letter is one byte, and %Day%
    // becomes Wed. "Cafe" plus the Cyrillic word plus "Wed" is 12 characters, padded to model 7's
    // 35.
    useFile("Dynamic RT", "rt.txt", "Caf\xC3\xA9\n\xD0\x9C\xD0\xB8\xD1\x80 %Day%");
    // One line, and "é" as its base letter.
    EXPECT_TRUE(waitForValue(P::RtCommand, "RTCafe \xCC\xE8\xF0 Wed" + QByteArray(35 - 12, ' ') + CrLf));
}

TEST_F(DynamicTextsPageTest, FilesWrittenByOtherProgramsNeverStopTheCycle)
{
    const QString huge = homeFile(QStringLiteral("huge.txt"));
    const struct
    {
        const char *what;
        QByteArray bytes;
        QByteArray payload;
    } cases[] = {
        {"empty", "", "        "},
        {"huge", "BIG", "BIG     "},
        {"binary",
         "\x01\x02"
         "BIN\xFF\xFE\x80\x7F",
         "BIN\xFF\xFE\x80  "},
        {"LF lines", "A\nB\n", "A B     "},
        {"UTF-8", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", "\xCF\xF0\xE8\xE2\xE5\xF2  "},
    };
    startPs();
    // Control bytes are dropped and high bytes kept, as the binary case shows.
    for (const auto &c : cases) {
        useFile("Dynamic PS", "ps.txt", c.bytes);
        // For the huge case the edit is switched to a file grown to 1 GiB, which still gives "BIG
        // ".
        if (QByteArray(c.what) == "huge") {
            writeBytes(huge, c.bytes);
            ASSERT_TRUE(QFile::resize(huge, qint64(1) << 30));
            edit("Dynamic PS")->setText(huge);
        }
        ASSERT_TRUE(waitForValue(P::PsCommand, ps(c.payload))) << c.what;
    }

    // A file that goes, or a folder in its place: the last PS stays, and the cycle goes on.
    useFile("Dynamic PS", "ps.txt", "KEEP");
    ASSERT_TRUE(waitForValue(P::PsCommand, ps("KEEP    ")));
    const size_t sent = page->events.texts(P::PsCommand).size();
    // After the file is removed, and again with a folder as the path, cycles go on (the
    // temperature label follows) but the PS count stays at sent.
    QFile::remove(homeFile(QStringLiteral("ps.txt")));
    ASSERT_TRUE(anotherPsCycle());
    edit("Dynamic PS")->setText(home());
    ASSERT_TRUE(anotherPsCycle());
    EXPECT_EQ(page->events.texts(P::PsCommand).size(), sent);
}

TEST_F(DynamicTextsPageTest, WithoutFromFileTheSchedulersGiveTheTexts)
{
    // 9 December 2026 is a Wednesday.
    writeBytes(homeFile(QStringLiteral("DPS wednesday.dat")),
               "Program Service =350=;Time =80=;\r\nSCHED A;1\r\nSCHED B;1\r\n");
    writeBytes(homeFile(QStringLiteral("DRT wednesday.dat")),
               "RadioText =350=;Time =80=;\r\nRT A;1\r\nRT B;1\r\n");
    // Settings are loaded only after the Wednesday day files exist.
    page->fire(P::LoadSettings);
    useFile("Dynamic PS", "ps.txt", "FILE");
    useFile("Dynamic RT", "rt.txt", "RT FILE");
    // Device 1 gives RT texts of 32 characters, so "RT FILE" (7) is padded by 25.
    page->fire(P::DeviceIndex, number(1));
    startPs();
    page->fire(P::SetDynamicRt, number(1));
    ASSERT_TRUE(waitForValue(P::PsCommand, ps("FILE    ")));
    ASSERT_TRUE(waitForValue(P::RtCommand, "RTRT FILE" + QByteArray(32 - 7, ' ') + CrLf));

    // Clearing "From file" hands the texts to the schedulers. The waits search every text so far,
    // so arrival order is not checked.
    setFromFile(false);
    for (const QByteArray &entry : {QByteArray("SCHED B "), QByteArray("SCHED A ")})
        EXPECT_TRUE(waitForValue(P::PsCommand, ps(entry))) << entry.toStdString();
    for (const QByteArray &entry : {QByteArray("RT B"), QByteArray("RT A")})
        EXPECT_TRUE(waitForValue(P::RtCommand, "RT" + entry + QByteArray(32 - 4, ' ') + CrLf))
            << entry.toStdString();

    // Ticking it again brings the file text back on the next PS command.
    setFromFile(true);
    const size_t sent = page->events.texts(P::PsCommand).size();
    ASSERT_TRUE(waitFor(P::PsCommand, sent + 1));
    EXPECT_EQ(page->events.texts(P::PsCommand).back(), ps("FILE    "));
}

} // namespace

namespace {

TEST_F(DynamicTextsPageTest, TheTemperatureComesFromItsFileOrFromTheEncoder)
{
    // %Temp% is replaced by the temperature text, trimmed: "  19'C\n" gives "19'C".
    useFile("Dynamic PS", "ps.txt", "%Temp%");
    useFile("Temperature", "temperature.txt", "  19'C\n");
    startPs();
    ASSERT_TRUE(waitForValue(P::PsCommand, ps("19'C    ")));
    EXPECT_EQ(label("Temperature"), QStringLiteral("Temperature text file path: [ 19'C ]"));
    // With the encoder as source, the fixture's " 23'C " report is used, trimmed, in both the PS
    // and the label.
    page->fire(P::TemperatureSource, number(P::EncoderReport));
    ASSERT_TRUE(waitForValue(P::PsCommand, ps("23'C    ")));
    EXPECT_EQ(label("Temperature"), QStringLiteral("Temperature text file path: [ 23'C ]"));
}

} // namespace
