// The real executable sending dynamic texts from files that another program keeps up to date: what
// reaches the encoder, how often, and in which bytes; the encoder's own temperature report in them.
#include "ExecutableFixture.h"

namespace {
class DynamicFiles : public ExecutableFixture
{
  protected:
    // Auto connect with DPS and DRT from the files ps.txt, rt.txt and np.txt (now playing), and
    // `otherSettings` (keys of section "Other settings").
    void startWithFiles(const QByteArray &otherSettings = QByteArray())
    {
        const auto path = [&](const char *name) { return QFile::encodeName(homeFile(QLatin1String(name))); };
        writeSettings("[Select device]\r\nCOM Port=COM 3\r\nDevice=0\r\n"
                      "[Other settings]\r\nAuto connect=1\r\nAuto on dps=1\r\nAuto on drt=1\r\n" +
                      otherSettings + "[Dynamic RT and PS]\r\nDynamic PS=" + path("ps.txt") +
                      "\r\nDynamic RT=" + path("rt.txt") + "\r\nScroll=" + path("np.txt") +
                      "\r\nFrom file=1\r\n");
        linkPort();
        quiven = launch();
        ASSERT_TRUE(waitUntilRunning(*quiven));
    }
    void TearDown() override
    {
        if (quiven) {
            terminate(*quiven);
            EXPECT_EQ(waitForExit(*quiven), 0);
        }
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
    // Cyrillic has its code-page bytes; "é" has none in this code page and becomes "?".
    const QByteArray title = "On air: Caf? \xCA\xE8\xED\xEE";
    EXPECT_TRUE(waitFor("RT" + title + QByteArray(64 - title.size(), ' ') + "\r\n"))
        << sent.toHex().constData();
    EXPECT_FALSE(sent.contains(QStringLiteral(u"Café").toUtf8())) << sent.toHex().constData();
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
