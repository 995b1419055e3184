// SPDX-License-Identifier: GPL-3.0-or-later
// The real executable sending dynamic texts from files that another program keeps up to date: what
// reaches the encoder, how often, and in which bytes; the encoder's own temperature report in them.
#include "ExecutableFixture.h"
#include "shared/Codepage.h"

namespace {
class DynamicFiles : public ExecutableFixture
{
  protected:
    // Auto connect with DPS and DRT from the files ps.txt, rt.txt and np.txt (now playing), and
    // `otherSettings` (keys of section "Other settings"). The paths name the files in `folder` (the
    // program folder itself when empty).
    QByteArray settingsWithFiles(const QByteArray &otherSettings = QByteArray(),
                                 const QString &folder = QString()) const
    {
        const auto path = [&](const char *name) { return QFile::encodeName(file(folder, name)); };
        return "[Select device]\r\nCOM Port=COM 3\r\nDevice=0\r\n"
               "[Other settings]\r\nAuto connect=1\r\nAuto on dps=1\r\nAuto on drt=1\r\n" +
               otherSettings + "[Dynamic RT and PS]\r\nDynamic PS=" + path("ps.txt") +
               "\r\nDynamic RT=" + path("rt.txt") + "\r\nScroll=" + path("np.txt") + "\r\nFrom file=1\r\n";
    }
    void startWithFiles(const QByteArray &otherSettings = QByteArray())
    {
        writeSettings(settingsWithFiles(otherSettings));
        start();
    }
    void start(const QProcessEnvironment &environment = QProcessEnvironment())
    {
        linkPort();
        quiven = launch({}, environment);
        ASSERT_TRUE(waitUntilRunning(*quiven));
    }
    QString file(const QString &folder, const char *name) const
    {
        return homeFile(folder.isEmpty() ? QLatin1String(name)
                                         : folder + QLatin1Char('/') + QLatin1String(name));
    }
    void TearDown() override
    {
        endKept(quiven);
        ExecutableFixture::TearDown();
    }
    // Reads what the program sent until `line` has arrived (true) or the wait ran out.
    bool waitFor(const QByteArray &line) { return sentSoon(sent, line); }
    // Reads on for a few PS cycles (500 ms each): whatever the program would repeat has arrived by then.
    void drainCycles()
    {
        QTest::qWait(2000);
        sent += pty.readAvailable();
    }

    std::unique_ptr<QProcess> quiven;
    QByteArray sent;
};
} // namespace

TEST_F(DynamicFiles, PsAndItsControlTagGoOutOnceAndThePsAgainOnlyWhenTheFileChanges)
{
    writeBytes(homeFile(QStringLiteral("ps.txt")), "<TA1>NEWS\r\n");
    startWithFiles();
    ASSERT_TRUE(waitFor("PSNEWS    \r\n")) << sent.constData();
    drainCycles();
    EXPECT_EQ(sent.count("PSNEWS    \r\n"), 1) << sent.constData();
    EXPECT_EQ(sent.count("TA1\r\n"), 1) << sent.constData();

    // Rewritten by another program (LF line end this time), tag and all.
    writeBytes(homeFile(QStringLiteral("ps.txt")), "<TA1>SPORT\n");
    ASSERT_TRUE(waitFor("PSSPORT   \r\n")) << sent.constData();
    drainCycles();
    EXPECT_EQ(sent.count("PSSPORT   \r\n"), 1) << sent.constData();
    EXPECT_EQ(sent.count("PSNEWS    \r\n"), 1) << sent.constData();
    EXPECT_EQ(sent.count("TA1\r\n"), 1) << sent.constData();
    EXPECT_FALSE(sent.contains("TA0")) << sent.constData();
}

TEST_F(DynamicFiles, Utf8NowPlayingTitleReachesTheEncoderAsCodePageBytes)
{
    writeBytes(homeFile(QStringLiteral("ps.txt")), "RADIO");
    writeBytes(homeFile(QStringLiteral("rt.txt")), "On air: %NPFile%");
    writeBytes(homeFile(QStringLiteral("np.txt")), QStringLiteral(u"Café Кино\n").toUtf8());
    startWithFiles();
    // Cyrillic has its code-page bytes; "é" has none in this code page and becomes its base letter.
    const QByteArray title = "On air: Cafe \xCA\xE8\xED\xEE";
    EXPECT_TRUE(waitFor("RT" + title + QByteArray(64 - title.size(), ' ') + "\r\n"))
        << sent.toHex().constData();
    EXPECT_FALSE(sent.contains(QStringLiteral(u"Café").toUtf8())) << sent.toHex().constData();
}

TEST_F(DynamicFiles, AStaleNowPlayingFileGivesWayToTheFallbackText)
{
    const auto rt = [](const QByteArray &text) { return "RT" + text.leftJustified(64) + "\r\n"; };
    writeBytes(homeFile(QStringLiteral("ps.txt")), "RADIO");
    writeBytes(homeFile(QStringLiteral("rt.txt")), "On air: %NPFile%");
    writeBytes(homeFile(QStringLiteral("np.txt")), "SONG");
    writeSettings(settingsWithFiles() + "Fallback minutes=1\r\nFallback text=Radio X %NPFile%\r\n");
    // A fallback minute of 2 s, for the test.
    QProcessEnvironment shortMinute;
    shortMinute.insert(QStringLiteral("QUIVEN_FALLBACK_MINUTE_MS"), QStringLiteral("2000"));
    start(shortMinute);
    ASSERT_TRUE(waitFor(rt("On air: SONG"))) << sent.constData();
    // The file untouched: its title goes stale, and the fallback (without the title's tag) takes over.
    EXPECT_TRUE(waitFor(rt("On air: Radio X"))) << sent.constData();
    writeBytes(homeFile(QStringLiteral("np.txt")), "NEW SONG");
    EXPECT_TRUE(waitFor(rt("On air: NEW SONG"))) << sent.constData();
}

TEST_F(DynamicFiles, EncoderTemperatureReportFillsTheTemperatureTag)
{
    const auto rt = [](const QByteArray &text) { return "RT" + text.leftJustified(64) + "\r\n"; };
    writeBytes(homeFile(QStringLiteral("ps.txt")), "RADIO");
    writeBytes(homeFile(QStringLiteral("rt.txt")), "Now %Temp% outside");
    startWithFiles("Read thermometer=1\r\nInvert sensors=0\r\nSelect temperature=C\r\n");
    // Connected and sending the radio text (no report yet): the encoder side reports now.
    ASSERT_TRUE(waitFor("RTNow ")) << sent.constData();
    ASSERT_TRUE(pty.write("<S21.5><H ERR >"));
    EXPECT_TRUE(waitFor(rt("Now 21.5'C outside"))) << sent.constData();
    // A later report, home sensor first: the street sensor's value is the one shown.
    ASSERT_TRUE(pty.write("<H 30 ><S-3>"));
    EXPECT_TRUE(waitFor(rt("Now -3'C outside"))) << sent.constData();
}

TEST_F(DynamicFiles, ContradictoryControlTagsSendOneCommandEachOnce)
{
    writeBytes(homeFile(QStringLiteral("ps.txt")), "<TA0>NEWS<TA1><PTY3><PTY10><PTY99>");
    startWithFiles();
    ASSERT_TRUE(waitFor("PSNEWS    \r\n")) << sent.constData();
    drainCycles();
    drainCycles();
    // The later pass wins (TA0, PTY 3), once; no TA or PT burst on every cycle, and PTY 99 is ignored.
    EXPECT_EQ(sent.count("TA"), 1) << sent.constData();
    EXPECT_EQ(sent.count("TA0\r\n"), 1) << sent.constData();
    EXPECT_EQ(sent.count("PT"), 1) << sent.constData();
    EXPECT_EQ(sent.count("PT3\r\n"), 1) << sent.constData();
}

TEST_F(DynamicFiles, TextFromFilesNeverBecomesACommandOfItsOwn)
{
    writeBytes(homeFile(QStringLiteral("ps.txt")), "RADIO");
    writeBytes(homeFile(QStringLiteral("rt.txt")), "Hello\r\nPI0000\r\nSM\r\nTA1 %NPFile%");
    writeBytes(homeFile(QStringLiteral("np.txt")), QByteArray("Song\x01\0title\rPI1234", 18));
    startWithFiles();
    const QByteArray text = "Hello PI0000 SM TA1 Song  title PI1234";
    ASSERT_TRUE(waitFor("RT" + text.leftJustified(64) + "\r\n")) << sent.constData();
    drainCycles();
    // Every line the encoder received is a PS or an RT command: nothing of the files stands on its own.
    for (const QByteArray &line : sent.split('\n')) {
        EXPECT_TRUE(line.isEmpty() || line.startsWith("PS") || line.startsWith("RT")) << line.constData();
    }
    EXPECT_FALSE(sent.contains("\nPI")) << sent.constData();
}

TEST_F(DynamicFiles, Utf16TitleAndAccentsReachTheEncoderAsTheirNearestLetters)
{
    writeBytes(homeFile(QStringLiteral("ps.txt")), "RADIO");
    writeBytes(homeFile(QStringLiteral("rt.txt")), "%NPFile%");
    const QString title = QStringLiteral(u"Motörhead – Café Müller Straße");
    QByteArray utf16("\xFF\xFE");
    utf16.append(reinterpret_cast<const char *>(title.utf16()), title.size() * 2);
    writeBytes(homeFile(QStringLiteral("np.txt")), utf16);
    startWithFiles();
    EXPECT_TRUE(waitFor("RT" + QByteArray("Motorhead \x96 Cafe Muller Strasse").leftJustified(64) + "\r\n"))
        << sent.toHex().constData();
    EXPECT_FALSE(sent.contains('%')) << sent.constData();
}

TEST_F(DynamicFiles, FilesInAFolderOutsideTheCodePageAreRead)
{
    // The PS file's path stored as UTF-8 (as the program stores paths now), the RT file's in the
    // single-byte code page by the Windows program.
    const QString psFolder = QStringLiteral(u"café Ελλάδα 音楽"), rtFolder = QStringLiteral(u"Кино");
    for (const QString &folder : {psFolder, rtFolder})
        ASSERT_TRUE(QDir(home()).mkpath(folder));
    writeBytes(file(psFolder, "ps.txt"), "FOLDER");
    writeBytes(file(rtFolder, "rt.txt"), "Legacy path");
    QByteArray stored = settingsWithFiles(QByteArray(), psFolder);
    stored.replace(QFile::encodeName(file(psFolder, "rt.txt")), ToCp1251(file(rtFolder, "rt.txt")));
    writeSettings(stored);
    start();
    EXPECT_TRUE(waitFor("PSFOLDER  \r\n")) << sent.constData();
    EXPECT_TRUE(waitFor("RT" + QByteArray("Legacy path").leftJustified(64) + "\r\n")) << sent.constData();
    terminate(*quiven);
    ASSERT_EQ(waitForExit(*quiven), 0);
    quiven.reset();
    // Saved at exit as UTF-8, whatever form they were read in.
    for (const auto &[key, path] : {std::pair{"Dynamic PS=", file(psFolder, "ps.txt")},
                                    std::pair{"Dynamic RT=", file(rtFolder, "rt.txt")}})
        EXPECT_TRUE(settings().contains(key + QFile::encodeName(path) + "\r\n")) << settings().constData();
}
