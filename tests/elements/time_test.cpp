// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/ClockTimeGroupCode.h"
#include "elements/hiDateConvertor.h"
#include "elements/hiTime.h"
#include "runtime/Clock.h"

#include "support/HookedTest.h"

#include <QThread>

namespace {

class TimeElementsTest : public HookedTest
{
  protected:
    void TearDown() override { ClearClockOverride(); }
};

QDateTime At(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

TEST_F(TimeElementsTest, NowIsTheDayNumberOfTheClock)
{
    const std::vector<std::pair<QDateTime, double>> cases = {
        {At(2024, 1, 1, 0, 0), 738886.0},
        {At(2024, 1, 1, 18, 0), 738886.75},
        {At(2024, 1, 2, 0, 0, 0, 864), 738887.00001},
        {At(1, 1, 1, 0, 0), 1.0},
        {At(2000, 3, 1, 12, 0), 730180.5},
    };
    THITime time;
    for (const auto &[instant, day] : cases) {
        SetClockOverride(instant);
        const TData now = Ask<&THITime::getNow>(time);
        EXPECT_EQ(KindOf(now), KindReal);
        EXPECT_NEAR(now.realValue, day, 1e-9) << instant.toString().toStdString();
    }
}

// The running clock works the local fields out once a second: across second changes, every reading
// lies between two readings of the system's local time taken around it.
TEST_F(TimeElementsTest, RunningClockFollowsTheSystemClockAcrossSeconds)
{
    int secondChanges = 0;
    QTime previous;
    while (secondChanges < 2) {
        const QDateTime before = QDateTime::currentDateTime();
        const LocalClock now = CurrentLocalClock();
        const QDateTime after = QDateTime::currentDateTime();
        const QDateTime read(now.date, now.time);
        ASSERT_LE(before, read);
        ASSERT_LE(read, after);
        if (previous.isValid() && previous.second() != now.time.second()) ++secondChanges;
        previous = now.time;
        QThread::msleep(3);
    }
}

TEST_F(TimeElementsTest, FormatNowFillsTheLettersWithTwoDigits)
{
    struct Case
    {
        QDateTime instant;
        QByteArray format, expected;
    };
    const std::vector<Case> cases = {
        {At(2024, 3, 5, 7, 8, 9), "h:m  D-M-Y", "07:08  05-03-2024"},
        {At(2024, 12, 31, 23, 59, 58), "Y M D h m s", "2024 12 31 23 59 58"},
        {At(2024, 3, 3, 0, 0), "W", "00"},         // a Sunday
        {At(2024, 3, 9, 0, 0), "W", "06"},         // a Saturday
        {At(2024, 3, 4, 1, 2), "hhWx", "010101x"}, // a Monday
        {At(2024, 3, 4, 1, 2), "", ""},
    };
    THITime time;
    for (const Case &c : cases) {
        SetClockOverride(c.instant);
        time.Format = c.format;
        EXPECT_EQ(Ask<&THITime::getFormatNow>(time).strValue, c.expected) << c.format.constData();
    }
}

struct ConversionCase
{
    double day;
    QByteArray format, expected;
};

// Runs the cases in turn through one date convertor.
void ExpectConversions(const std::vector<ConversionCase> &cases)
{
    THIDateConvertor element;
    Recorder out;
    element.onConverted = Recorder::input(&out);
    for (const ConversionCase &c : cases) {
        out.entries.clear();
        element.Format = c.format;
        Fire<&THIDateConvertor::doConvert>(element, Real(c.day));
        EXPECT_EQ(out.texts(), Texts{c.expected}) << c.format.constData() << " " << c.day;
    }
}

TEST_F(TimeElementsTest, DateConvertorFormatsDateThenTime)
{
    ExpectConversions({
        {738886.75, "HH:mm", "18:00"},
        {738886.75, "dd-MM-yyyy", "01-01-2024"},
        {738886.5 + 7.0 / 86400, "HH:mm:ss", "12:00:07"},
        {739251 + (23 * 60 + 59) / 1440.0 + 7.0 / 86400, "yyyy;MM;dd;HH;mm;ss", "2024;12;31;23;59;07"},
        {0.25, "HH:mm", "06:00"},
        {738886.75, "<HH:mm>", "<18:00>"},
        {738886.99999999, "dd HH:mm:ss", "01 23:59:59"},
        {738886.999999999, "dd HH:mm:ss", "02 00:00:00"}, // rounded to the millisecond
        {1.0, "dd-MM-yyyy", "01-01-0001"},
        // names and quoted text are finished by the date pass: the time pass leaves their letters alone
        {738891.75, "dddd HH:mm", "Saturday 18:00"},
        {738889.25, "dddd, d MMMM yyyy h:mm ap", "Thursday, 4 January 2024 6:00 am"},
        {738888.75, "ddd HH:mm:ss", "Wed 18:00:00"},
        {738887.75, "dddd", "Tuesday"},
        {738886.75, "'at' HH 'o''clock'", "at 18 o'clock"},
        {738886.75, "HH''mm", "18'00"},
        {738886.75, "'dd' dd 'HH", "dd 01 HH"},
    });
}

// One element converting the running clock again and again: each text follows its instant, also right
// before and after a change of second, minute and day, and when the format changes in between.
TEST_F(TimeElementsTest, DateConvertorFollowsEveryConversionInTurn)
{
    const double noon = 738886.5;
    const double second = 1.0 / 86400;
    ExpectConversions({
        {noon + 59.9 * second, "HH:mm", "12:00"},
        {noon + 59.95 * second, "HH:mm", "12:00"},
        {noon + 60.0 * second, "HH:mm", "12:01"},
        {noon + 60.0 * second, "HH:mm:ss", "12:01:00"},
        {noon + 60.4 * second, "HH:mm:ss", "12:01:00"},
        {noon + 61.0 * second, "HH:mm:ss", "12:01:01"},
        {noon + 61.0 * second, "HH:mm:ss.zzz", "12:01:01.000"},
        {noon + 61.25 * second, "HH:mm:ss.zzz", "12:01:01.250"},
        {noon + 61.25 * second, "dd HH:mm", "01 12:01"},
        {noon + 0.5 - 0.5 * second, "dd HH:mm", "01 23:59"},
        {noon + 0.5, "dd HH:mm", "02 00:00"},
        {noon + 0.5 - 0.5 * second, "dd HH:mm", "01 23:59"},
        {noon - 1.0, "dd-MM-yyyy", "31-12-2023"},
        {noon, "dd-MM-yyyy", "01-01-2024"},
    });
}

TEST_F(TimeElementsTest, DateConvertorIgnoresDaysOutOfRange)
{
    THIDateConvertor element;
    Recorder out;
    element.Format = "yyyy";
    element.onConverted = Recorder::input(&out);
    for (const double day : {202751589.5, -202751590.0, 1e300, -1e300, std::nan("")})
        Fire<&THIDateConvertor::doConvert>(element, Real(day));
    EXPECT_TRUE(out.entries.empty());
    Fire<&THIDateConvertor::doConvert>(element, Real(202751589.0));
    EXPECT_EQ(out.entries.size(), 1u);
}

TEST_F(TimeElementsTest, DateConvertorFormatsTheClockThroughNow)
{
    SetClockOverride(At(2024, 12, 31, 23, 59, 7));
    THITime time;
    THIDateConvertor element;
    Recorder out;
    element.Format = "yyyy;MM;dd;HH;mm;ss";
    element.dtDate = Point<&THITime::getNow>(&time);
    element.onConverted = Recorder::input(&out);
    Fire<&THIDateConvertor::doConvert>(element);
    EXPECT_EQ(out.texts(), Texts{"2024;12;31;23;59;07"});
}

struct GroupCase
{
    int32_t year, month, day, hour, minute;
    uint32_t mjd;
    QByteArray payload;
};

const std::vector<GroupCase> GroupCases = {
    {2024, 12, 31, 23, 59, 60675, "1,218,7,126,192"},
    {2024, 1, 1, 0, 0, 60311, "1,215,46,0,0"},
    {2024, 1, 1, 16, 3, 60311, "1,215,47,0,192"},
    // the Modified Julian Day is 51604: no month correction is made inside
    {2000, 3, 1, 12, 30, 51606, "1,147,44,199,128"},
};

TEST_F(TimeElementsTest, ClockTimeGroupCodeFromPointsOrFromAChain)
{
    for (const bool connected : {false, true}) {
        for (const GroupCase &c : GroupCases) {
            EXPECT_EQ(ClockTimeGroupCode::DayCode(c.year, c.month, c.day), c.mjd);
            ClockTimeGroupCode element;
            Recorder out;
            Recorder in;
            element.onPayload = Recorder::input(&out);
            const std::vector<int32_t> values = {c.year, c.month, c.day, c.hour, c.minute, 120};
            TEventPoint *points[] = {&element.dtYear, &element.dtMonth,  &element.dtDay,
                                     &element.dtHour, &element.dtMinute, &element.dtOffset};
            Chain chain{};
            for (uint16_t i = 0; i < values.size(); ++i) {
                if (connected) {
                    in.answers[i] = Int(values[i]);
                    *points[i] = Recorder::answer(&in, i);
                } else {
                    chain.append(Int(values[i]));
                }
            }
            Fire<&ClockTimeGroupCode::doBuild>(element, chain.head());
            EXPECT_EQ(out.texts(), Texts{c.payload}) << c.year << "-" << c.month << "-" << c.day;
        }
    }
}

} // namespace
