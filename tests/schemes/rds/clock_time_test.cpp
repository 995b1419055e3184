// SPDX-License-Identifier: GPL-3.0-or-later
// The clock-time sender: the payload names the true date for every day of the century, the text and
// binary TI commands, the decision that runs the timer, "send only on change", loading and saving.
#include "elements/ClockTimeGroupCode.h"
#include "runtime/Clock.h"
#include "schemes/rds/ClockReading.h"
#include "schemes/rds/ClockTimeCommand.h"
#include "schemes/rds/ClockTimeSender.h"
#include "schemes/rds/RdsPanelFixture.h"
#include "schemes/rds/RdsSettingsPage.h"

namespace {

using Sender = ClockTimeSender;

// The day correction table the program used for 2012 to 2020 (row = year - 2012, column = month - 1).
const int CorrectionTable[9][12] = {
    {-1, 0, -2, -1, -1, -1, -1, -1, 0, -1, 0, 0},  {0, 1, -2, -1, -2, -1, -1, -1, 0, -1, 0, -1},
    {0, 0, -2, -1, -2, -1, -2, -1, -1, -1, 0, -1}, {0, 0, -2, -2, -2, -2, -2, -1, -1, -1, -1, -1},
    {-1, 0, -1, -1, -1, -1, -1, -1, 0, -1, 0, 0},  {0, 1, -2, -1, -2, -1, -1, -1, 0, -1, 0, -1},
    {0, 0, -2, -1, -2, -1, -2, -1, -1, -1, 0, -1}, {0, 0, -2, -2, -2, -2, -2, -1, -1, -1, -1, -1},
    {-1, 0, -1, -1, -1, -1, -1, -1, 0, -1, 0, 0},
};

struct Decoded
{
    QDate date;
    int hour;
    int minute;
};

// The RDS group 4A fields: the Modified Julian Day, the hour and the minute.
Decoded decode(const QByteArray &payload)
{
    const QList<QByteArray> b = payload.split(',');
    const uint32_t b1 = b[0].toUInt(), b2 = b[1].toUInt(), b3 = b[2].toUInt(), b4 = b[3].toUInt(),
                   b5 = b[4].toUInt();
    const int64_t mjd = (b1 << 15) | (b2 << 7) | (b3 >> 1);
    return {QDate::fromJulianDay(mjd + 2400001), int(((b3 & 1) << 4) | (b4 >> 4)),
            int(((b4 & 15) << 2) | (b5 >> 6))};
}

class ClockTime : public RdsPanelFixture
{
  protected:
    void TearDown() override
    {
        ClearClockOverride();
        RdsPanelFixture::TearDown();
    }
    void buildSender(int linkConnected, int variant = 0)
    {
        build(Sender::EventCount, &Sender::create<RdsSettingsPage::TransmitCtBox>, Sender::DataInputCount);
        answer(Sender::LinkConnected, IntegerData(linkConnected));
        if (variant >= 0) fire(Sender::ClockTimeVariant, variant);
    }
    static void setClock(int hour, int minute)
    {
        SetClockOverride(QDateTime(QDate(2016, 6, 20), QTime(hour, minute, 12)));
    }
    int pullTransmitCt() { return ToInteger(m_scheme->pull(Sender::TransmitCt)); }
    // Waits for `more` further ticks of the clock timer.
    bool waitForTicks(size_t more)
    {
        return waitForCount(Sender::ClockTick, texts(Sender::ClockTick).size() + more);
    }
    // Lets the event loop run long enough for a running timer to tick.
    size_t ticksWithin1500ms()
    {
        const size_t before = texts(Sender::ClockTick).size();
        QTest::qWait(1500);
        return texts(Sender::ClockTick).size() - before;
    }
};

TEST(ClockTimePayload, NamesTheTrueDateForEveryDayOfTheCentury)
{
    SetHooksEnabled(true);
    TClockReading reading;
    ClockTimeGroupCode group;
    Recorder payloads;
    reading.onRead = Point<&ClockTimeGroupCode::doBuild>(&group);
    group.dtYear = Point<&TClockReading::getPart>(&reading, TClockReading::Year);
    group.dtMonth = Point<&TClockReading::getPart>(&reading, TClockReading::Month);
    group.dtDay = Point<&TClockReading::getPart>(&reading, TClockReading::Day);
    group.dtHour = Point<&TClockReading::getPart>(&reading, TClockReading::Hour);
    group.dtMinute = Point<&TClockReading::getPart>(&reading, TClockReading::Minute);
    group.onPayload = Recorder::input(&payloads);
    int wrong = 0;
    int day = 0;
    for (QDate date(2000, 1, 1); date <= QDate(2099, 12, 31); date = date.addDays(1), ++day) {
        const QTime time(day % 24, day % 60);
        SetClockOverride(QDateTime(date, time));
        payloads.entries.clear();
        FireNone(Point<&TClockReading::doRead>(&reading));
        ASSERT_EQ(payloads.entries.size(), 1u);
        const Decoded d = decode(ToString(payloads.entries[0].value));
        if (d.date != date || d.hour != time.hour() || d.minute != time.minute()) {
            ADD_FAILURE() << date.toString(Qt::ISODate).toStdString() << " decodes as "
                          << d.date.toString(Qt::ISODate).toStdString() << ' ' << d.hour << ':' << d.minute;
            if (++wrong > 5) break;
        }
        // For 2012 to 2020 the day number is the one the correction table gave.
        if (date.year() >= 2012 && date.year() <= 2020) {
            const int corrected = date.day() + CorrectionTable[date.year() - 2012][date.month() - 1];
            EXPECT_EQ(int64_t(ClockTimeGroupCode::DayCode(date.year(), date.month(), corrected)),
                      TClockReading::ModifiedJulianDay(date.year(), date.month(), date.day()));
        }
    }
    ClearClockOverride();
    const std::pair<QDate, int64_t> known[] = {{QDate(2016, 6, 20), 57559},
                                               {QDate(2016, 2, 29), 57447},
                                               {QDate(2021, 1, 15), 59229},
                                               {QDate(1858, 11, 17), 0},
                                               {QDate(2026, 12, 13), 61387}};
    for (const auto &[date, mjd] : known)
        EXPECT_EQ(TClockReading::ModifiedJulianDay(date.year(), date.month(), date.day()), mjd);
    SetHooksEnabled(false);
}

TEST(ClockTimeOffset, LocalOffsetGoesIntoTheLastByteInHalfHours)
{
    // The zone's offset from UTC at the moment of sending, to half hours (halves away from zero).
    const std::pair<int, int32_t> zones[] = {{0, 0},        {3600, 2},     {12600, 7},  {-18000, -10},
                                             {20700, 12},   {-34200, -19}, {45900, 26}, {50400, 28},
                                             {-43200, -24}, {899, 0},      {900, 1},    {-900, -1}};
    for (const auto &[seconds, halfHours] : zones)
        EXPECT_EQ(TClockReading::HalfHours(seconds), halfHours) << seconds;
    // The group's last byte keeps its two minute bits; the sense bit is set west of UTC.
    const struct
    {
        QByteArray payload;
        int32_t halfHours;
        QByteArray sent;
    } cases[] = {
        {"1,193,174,233,64", 0, "1,193,174,233,64"},     {"1,193,174,233,64", 7, "1,193,174,233,71"},
        {"1,193,174,233,64", -10, "1,193,174,233,106"},  {"1,193,174,233,0", 28, "1,193,174,233,28"},
        {"1,193,174,233,192", -31, "1,193,174,233,255"}, {"1,193,174,233,64", 40, "1,193,174,233,95"},
        {"1,193,174,233,64", -40, "1,193,174,233,127"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TClockTimeCommand::WithOffset(c.payload, c.halfHours), c.sent) << c.halfHours;
}

TEST_F(ClockTime, TextAndBinaryCommands)
{
    const struct
    {
        int variant;
        int minute;
        QByteArray command;
    } cases[] = {
        {0, 37, "TI1,193,174,233,64\r\n"},
        {1, 37, QByteArray("TI\x01\xC1\xAE\xE9\x40\n", 8)},
        {1, 36, QByteArray("TI\x01\xC1\xAE\xE9\x00\n", 8)},
        {0, 36, "TI1,193,174,233,0\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command.toHex().constData());
        setClock(14, c.minute);
        buildSender(1, c.variant);
        clickBox("Transmit CT");
        EXPECT_EQ(texts(Sender::FlagChanged), std::vector<QByteArray>{"3"});
        EXPECT_EQ(pullTransmitCt(), 1);
        ASSERT_TRUE(waitForCount(Sender::Command, 1));
        EXPECT_EQ(texts(Sender::Command), std::vector<QByteArray>{c.command});
    }
}

TEST_F(ClockTime, SendsOnlyWhenTheCommandChanges)
{
    setClock(14, 37);
    buildSender(1);
    clickBox("Transmit CT");
    ASSERT_TRUE(waitForTicks(2));
    EXPECT_EQ(texts(Sender::Command), std::vector<QByteArray>{"TI1,193,174,233,64\r\n"});
    setClock(14, 38);
    ASSERT_TRUE(waitForCount(Sender::Command, 2));
    EXPECT_EQ(texts(Sender::Command).back(), "TI1,193,174,233,128\r\n");

    // Unticking stops the timer at once; the last command sent survives a restart in the same minute.
    clickBox("Transmit CT");
    EXPECT_EQ(pullTransmitCt(), 0);
    EXPECT_EQ(ticksWithin1500ms(), 0u);
    clickBox("Transmit CT");
    ASSERT_TRUE(waitForTicks(1));
    EXPECT_EQ(texts(Sender::Command).size(), 2u);
    EXPECT_EQ(texts(Sender::FlagChanged), (std::vector<QByteArray>{"3", "3", "3"}));
}

TEST_F(ClockTime, TheTimerRunsOnlyWhileWantedAndConnected)
{
    setClock(9, 5);
    buildSender(0);
    clickBox("Transmit CT");
    EXPECT_EQ(ticksWithin1500ms(), 0u);
    // The link opens.
    answer(Sender::LinkConnected, IntegerData(1));
    fire(Sender::LinkStateChanged, 1);
    ASSERT_TRUE(waitForTicks(1));
    EXPECT_EQ(texts(Sender::Command).size(), 1u);
    // The link closes.
    answer(Sender::LinkConnected, IntegerData(0));
    fire(Sender::LinkStateChanged, 0);
    EXPECT_EQ(ticksWithin1500ms(), 0u);
}

TEST_F(ClockTime, NothingIsSentBeforeAVariantArrives)
{
    setClock(9, 5);
    buildSender(1, -1);
    clickBox("Transmit CT");
    ASSERT_TRUE(waitForTicks(2));
    EXPECT_TRUE(texts(Sender::Command).empty());
}

TEST_F(ClockTime, LoadAndSaveTheCtKey)
{
    const struct
    {
        QByteArray stored;
        int ticked;
        QByteArray saved;
    } cases[] = {{"CT=1\r\n", 1, "CT=1\r\n"}, {"CT=0\r\n", 0, "CT=0\r\n"}, {"", 0, "CT=0\r\n"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored.constData());
        writeSettings(c.stored);
        buildSender(0);
        fire(Sender::Load);
        EXPECT_EQ(pullTransmitCt(), c.ticked);
        EXPECT_EQ(texts(Sender::FlagChanged).size(), size_t(c.ticked));
        fire(Sender::Save);
        EXPECT_TRUE(settings().contains(c.saved)) << settings().constData();
    }
    constexpr RdsSettingsPage::Place box = RdsSettingsPage::TransmitCtBox;
    EXPECT_EQ(control("Transmit CT")->geometry(), QRect(box.left, box.top, box.width, box.height));
}

} // namespace
