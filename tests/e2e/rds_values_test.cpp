// SPDX-License-Identifier: GPL-3.0-or-later
// The real executable with values from rds.ini that its fields would not take as typed: texts longer than
// their length limits are kept whole through a start and a stop; the clock time it sends is UTC with the
// local zone's offset, in both command forms; and scheduler entries of a hundredth of a second are shown
// for a second each.
#include "ExecutableFixture.h"

#include <cstdlib>

namespace {
class RdsValues : public ExecutableFixture
{
  protected:
    void TearDown() override
    {
        endKept(quiven);
        ExecutableFixture::TearDown();
    }
    // The TI command for the UTC instant `at` and the local offset in half hours: decimal numbers with
    // CR LF, or (binary) the five bytes with LF.
    static QByteArray clockTimeCommand(const QDateTime &at, int halfHours, bool binary)
    {
        const QDateTime utc = at.toUTC();
        const qint64 mjd = utc.date().toJulianDay() - 2400001;
        const int h = utc.time().hour(), m = utc.time().minute();
        const qint64 bytes[] = {(mjd >> 15) & 3, (mjd >> 7) & 255, ((mjd * 2) & 255) | ((h >> 4) & 1),
                                ((h * 16) & 240) | ((m >> 2) & 15),
                                ((m * 64) & 192) | (halfHours < 0 ? 32 : 0) | std::abs(halfHours)};
        QByteArray command = "TI";
        for (const qint64 b : bytes)
            command += binary ? QByteArray(1, char(b)) : QByteArray::number(b) + ',';
        if (binary) return command + '\n';
        command.chop(1);
        return command + "\r\n";
    }

    std::unique_ptr<QProcess> quiven;
};
} // namespace

TEST_F(RdsValues, StoredTextsLongerThanTheirFieldsAreKeptThroughAStartAndAStop)
{
    // One rule for every field: the limit caps typing, never a stored text. Model 1 has the shortest
    // limits (radio text 32, scrolling text 24).
    const struct
    {
        const char *section;
        const char *key;
        QByteArray stored;
    } cases[] = {
        {"RDS Settings", "RT", "Breakfast with the news, weather and travel at the top of every hour"},
        {"RDS Settings", "Scrolling PS", "Your station for the best hits of the eighties"},
        {"RDS Settings", "PS", "RADIO ONE FM"},
        {"RDS Settings", "PI", "7C6F12"},
        {"RDS Settings", "Page PS1", "NEWS AT TEN"},
        {"Day of week", "Wednesday", "Wednesday"},
        {"Day of week", "Saturday", "Samstag und Sonntag"},
    };
    QByteArray ini = "[Select device]\r\nCOM Port=COM 3\r\nDevice=1\r\n";
    QByteArray section;
    for (const auto &c : cases) {
        if (section != c.section) ini += "[" + (section = c.section) + "]\r\n";
        ini += QByteArray(c.key) + "=" + c.stored + "\r\n";
    }
    writeSettings(ini);
    linkPort();
    quiven = launch();
    ASSERT_TRUE(waitUntilRunning(*quiven));
    terminate(*quiven);
    ASSERT_EQ(waitForExit(*quiven), 0);
    const QByteArray out = settings();
    for (const auto &c : cases)
        EXPECT_TRUE(out.contains("\n" + QByteArray(c.key) + "=" + c.stored + "\r\n")) << c.key << "\n"
                                                                                      << out.constData();
}

TEST_F(RdsValues, ClockTimeIsUtcWithTheLocalOffsetInHalfHours)
{
    const struct
    {
        const char *zone; // POSIX: the hours to add to local time to get UTC
        int device;
        int halfHours;
        bool binary; // the model's form: model 2 sends raw bytes
    } cases[] = {{"QVN-3:30", 0, 7, false},
                 {"QVW5", 0, -10, false},
                 {"QVN-3:30", 2, 7, true},
                 {"UTC0", 2, 0, true},
                 // A device index out of range selects the nearest model.
                 {"UTC0", -1, 0, false},
                 {"UTC0", 999999, 0, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.zone << " device " << c.device);
        writeSettings("[Select device]\r\nCOM Port=COM 3\r\nDevice=" + QByteArray::number(c.device) +
                      "\r\n[Other settings]\r\nAuto connect=1\r\n[RDS Settings]\r\nCT=1\r\n");
        linkPort();
        QProcessEnvironment zone;
        zone.insert(QStringLiteral("TZ"), QString::fromLatin1(c.zone));
        const QDateTime before = QDateTime::currentDateTimeUtc();
        quiven = launch({}, zone);
        // The first tick, a second after the link opened, sends the clock time.
        const bool binary = c.binary;
        QByteArray sent;
        const auto commandStart = [&] { return sent.indexOf("TI"); };
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                sent += pty.readAvailable();
                const qsizetype at = commandStart();
                return at >= 0 && (binary ? sent.size() >= at + 8 : sent.indexOf('\n', at) >= 0);
            },
            WaitMs))
            << sent.toHex(' ').constData();
        const QDateTime after = QDateTime::currentDateTimeUtc();
        const qsizetype at = commandStart();
        const QByteArray command = binary ? sent.mid(at, 8) : sent.mid(at, sent.indexOf('\n', at) - at + 1);
        EXPECT_TRUE(command == clockTimeCommand(before, c.halfHours, binary) ||
                    command == clockTimeCommand(after, c.halfHours, binary))
            << command.toHex(' ').constData() << " expected "
            << clockTimeCommand(after, c.halfHours, binary).toHex(' ').constData();
        terminate(*quiven);
        EXPECT_EQ(waitForExit(*quiven), 0);
        quiven.reset();
        pty.read(1024, 200);
    }
}

TEST_F(RdsValues, SchedulerEntriesShorterThanASecondAreShownForASecond)
{
    writeSettings("[Select device]\r\nCOM Port=COM 3\r\nDevice=0\r\n[Other settings]\r\nAuto connect=1\r\n"
                  "Auto on drt=1\r\n[Dynamic RT and PS]\r\nFrom file=0\r\n");
    for (const char *day : {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"})
        writeBytes(homeFile(QStringLiteral("DRT %1.dat").arg(QLatin1String(day))),
                   "RadioText =350=;Time =80=;\r\nFAST ONE;0.01\r\nFAST TWO;0.01\r\n");
    linkPort();
    quiven = launch();
    QByteArray sent;
    ASSERT_TRUE(sentSoon(sent, "RTFAST")) << sent.constData();
    // Each entry is a new text: one RT command a second at most (about a hundred a second before, far
    // more than 9600 baud carries). A slow machine sends fewer, never more.
    QTest::qWait(3000);
    sent += pty.readAvailable();
    EXPECT_LE(sent.count("RTFAST"), 5) << sent.count("RTFAST");
}
