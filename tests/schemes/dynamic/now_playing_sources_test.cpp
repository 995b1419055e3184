// SPDX-License-Identifier: GPL-3.0-or-later
// The now-playing title from its two sources, the file and titles pushed in, the newer winning; the
// stale-title fallback on a clock the tests move; what the page tells the status.
#include "schemes/dynamic/DynamicTextsPageFixture.h"

namespace {

class NowPlayingSourcesTest : public DynamicTextsPageTest
{
  protected:
    static QByteArray rt(const QByteArray &text) { return "RT" + text.leftJustified(64) + "\r\n"; }
    static void clockAt(int minute, int second)
    {
        SetClockOverride(QDateTime(QDate(2026, 12, 9), QTime(12, minute, second)));
    }

    // The RT is the title itself; PS and RT run from the files, the title's file is np.txt.
    void startTitleInRt()
    {
        useFile("Dynamic RT", "rt.txt", "%NPFile%");
        useFile("Dynamic PS", "ps.txt", "%NPFile%");
        edit("Now playing")->setText(homeFile(QStringLiteral("np.txt")));
        page->fire(P::DeviceIndex, number(0));
        startPs();
        page->fire(P::SetDynamicRt, number(1));
    }
    void push(const QByteArray &title) { page->fire(P::PushNowPlaying, text(title)); }
    void writeTitle(const QByteArray &title) { writeBytes(homeFile(QStringLiteral("np.txt")), title); }
    QByteArray status(uint16_t output) { return ToString(page->pull(output)); }
    // The RT has the title, and the status says it came from `source`.
    void expectTitle(const QByteArray &title, const QByteArray &source)
    {
        ASSERT_TRUE(waitForValue(P::RtCommand, rt(title))) << title.constData();
        EXPECT_EQ(status(P::NowPlayingTitle), title);
        EXPECT_EQ(status(P::NowPlayingSource), source) << title.constData();
    }
    void setFallback(int minutes, const char *text)
    {
        control<QSpinBox>("Fallback minutes")->setValue(minutes);
        control<QLineEdit>("Fallback text")->setText(QLatin1String(text));
    }
};

TEST_F(NowPlayingSourcesTest, APushedTitleGoesThroughThePsAndTheRtLikeTheFilesTitle)
{
    QTest::mouseClick(control<QAbstractButton>("Scrolling PS"), Qt::LeftButton);
    startTitleInRt();
    EXPECT_EQ(status(P::NowPlayingSource), "");
    EXPECT_EQ(status(P::NowPlayingChanged), "");
    // Trimmed as the file's text is.
    push(" HELLO   WORLD \r\n");
    expectTitle("HELLO WORLD", "command");
    for (const QByteArray &window : {QByteArray("HELLO WO"), QByteArray("ELLO WOR")})
        EXPECT_TRUE(waitForValue(P::PsCommand, "PS" + window + "\r\n")) << window.constData();
    EXPECT_EQ(label("Now playing"), QStringLiteral("'Now playing' text file path: [ HELLO WORLD ]"));
    EXPECT_EQ(status(P::NowPlayingChanged), "2026-12-09T12:00:00");
    EXPECT_EQ(ToInteger(page->pull(P::FallbackInForce)), 0);
}

TEST_F(NowPlayingSourcesTest, TheNewerOfThePushedTitleAndTheFilesTextWins)
{
    // The file already holds a title when one is pushed, before its first reading: the push is newer.
    writeTitle("OLD FILE");
    push("FIRST PUSH");
    startTitleInRt();
    const struct
    {
        bool pushed;
        QByteArray title;
        QByteArray source;
    } steps[] = {
        {true, "FIRST PUSH", "command"}, {false, "NEW FILE", "file"},   {true, "SECOND PUSH", "command"},
        {true, "THIRD PUSH", "command"}, {false, "NEWER FILE", "file"}, {true, "NEWER FILE", "file"},
        {false, "NEWER FILE", "file"},
    };
    for (const auto &step : steps) {
        if (step.pushed)
            push(step.title);
        else
            writeTitle(step.title);
        expectTitle(step.title, step.source);
        // The file, read again unchanged, does not take the title back.
        ASSERT_TRUE(anotherPsCycle());
        ASSERT_TRUE(anotherPsCycle());
        EXPECT_EQ(status(P::NowPlayingTitle), step.title);
        EXPECT_EQ(page->events.texts(P::RtCommand).back(), rt(step.title));
    }
}

TEST_F(NowPlayingSourcesTest, AStaleTitleGivesWayToTheFallbackUntilANewTitleComes)
{
    setFallback(1, "Radio X at %Time2% %NPFile%");
    writeTitle("SONG A");
    startTitleInRt();
    expectTitle("SONG A", "file");

    const struct
    {
        int minute, second;
        const char *newTitle; // from the file, or pushed when it starts with "push "
        QByteArray rt;
        int32_t fallback;
    } steps[] = {
        {0, 59, nullptr, "SONG A", 0},          {1, 0, nullptr, "Radio X at 12:01", 1},
        {5, 0, nullptr, "Radio X at 12:05", 1}, {5, 0, "push SONG B", "SONG B", 0},
        {6, 0, nullptr, "Radio X at 12:06", 1}, {6, 10, "SONG C", "SONG C", 0},
        {7, 9, nullptr, "SONG C", 0},           {7, 10, nullptr, "Radio X at 12:07", 1},
    };
    for (const auto &step : steps) {
        clockAt(step.minute, step.second);
        if (step.newTitle && QByteArray(step.newTitle).startsWith("push "))
            push(QByteArray(step.newTitle).mid(5));
        else if (step.newTitle)
            writeTitle(step.newTitle);
        ASSERT_TRUE(waitForValue(P::RtCommand, rt(step.rt))) << step.rt.constData();
        ASSERT_TRUE(anotherPsCycle());
        EXPECT_EQ(page->events.texts(P::RtCommand).back(), rt(step.rt));
        EXPECT_EQ(ToInteger(page->pull(P::FallbackInForce)), step.fallback) << step.rt.constData();
    }
    EXPECT_EQ(status(P::NowPlayingTitle), "SONG C");
    EXPECT_EQ(status(P::NowPlayingChanged), "2026-12-09T12:06:10");
    EXPECT_EQ(label("Now playing"), QStringLiteral("'Now playing' text file path: [ Radio X at 12:07 ]"));

    // Turned off while in force: the title is back at once.
    const size_t sent = page->events.texts(P::RtCommand).size();
    setFallback(0, "Radio X");
    ASSERT_TRUE(waitFor(P::RtCommand, sent + 1));
    EXPECT_EQ(page->events.texts(P::RtCommand).back(), rt("SONG C"));
    EXPECT_EQ(ToInteger(page->pull(P::FallbackInForce)), 0);
}

TEST_F(NowPlayingSourcesTest, ThePushOfTheSameTitleIsASignOfLifeThatSendsNothingNew)
{
    // A live show under one title: the playout pushes it again and again, and it never goes stale.
    setFallback(1, "Radio X");
    clockAt(0, 0);
    startTitleInRt();
    push("LIVE SHOW");
    expectTitle("LIVE SHOW", "command");
    const struct
    {
        int minute, second;
        bool push;
        QByteArray rt;
        int32_t fallback;
        size_t sends;
    } steps[] = {
        {0, 50, true, "LIVE SHOW", 0, 0}, {1, 40, true, "LIVE SHOW", 0, 0}, {2, 39, false, "LIVE SHOW", 0, 0},
        {2, 40, false, "Radio X", 1, 1},  {3, 0, true, "LIVE SHOW", 0, 1},  {3, 59, false, "LIVE SHOW", 0, 0},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.minute * 60 + step.second);
        clockAt(step.minute, step.second);
        const size_t sent = page->events.texts(P::RtCommand).size();
        if (step.push) push("LIVE SHOW");
        ASSERT_TRUE(waitForValue(P::RtCommand, rt(step.rt)));
        ASSERT_TRUE(anotherPsCycle());
        ASSERT_TRUE(anotherPsCycle());
        EXPECT_EQ(page->events.texts(P::RtCommand).back(), rt(step.rt));
        EXPECT_EQ(ToInteger(page->pull(P::FallbackInForce)), step.fallback);
        // Only the fallback's coming and going is sent; a push of the title on air sends nothing.
        EXPECT_EQ(page->events.texts(P::RtCommand).size(), sent + step.sends);
    }
    // "changed" stays the time the title changed, not the time of the last push.
    EXPECT_EQ(status(P::NowPlayingChanged), "2026-12-09T12:00:00");
}

TEST_F(NowPlayingSourcesTest, WithTheDynamicRtAloneAPushedTitleGoesStaleToo)
{
    // No dynamic PS, so no now-playing file is read: the titles come pushed, and the RT cycle alone
    // notices that the title has not changed for the fallback's minutes.
    setFallback(1, "Radio X");
    setFromFile(true);
    useFile("Dynamic RT", "rt.txt", "%NPFile%");
    page->fire(P::DeviceIndex, number(0));
    clockAt(0, 0);
    page->fire(P::SetDynamicRt, number(1));
    push("SONG A");
    ASSERT_TRUE(waitForValue(P::RtCommand, rt("SONG A")));
    clockAt(1, 0);
    ASSERT_TRUE(waitForValue(P::RtCommand, rt("Radio X")));
    EXPECT_EQ(ToInteger(page->pull(P::FallbackInForce)), 1);
    push("SONG B");
    ASSERT_TRUE(waitForValue(P::RtCommand, rt("SONG B")));
    EXPECT_EQ(ToInteger(page->pull(P::FallbackInForce)), 0);
}

TEST_F(NowPlayingSourcesTest, TheStatusNamesTheSwitchesAndTheSources)
{
    edit("Dynamic PS")->setText(QStringLiteral("/srv/ps.txt"));
    edit("Dynamic RT")->setText(QStringLiteral(u"/srv/Кино/rt.txt"));
    const struct
    {
        bool fromFile;
        int32_t dps, drt;
        QByteArray dpsSource, drtSource;
    } cases[] = {
        {false, 1, 0, "scheduler", "scheduler"},
        {true, 0, 1, "/srv/ps.txt", QStringLiteral(u"/srv/Кино/rt.txt").toUtf8()},
        {false, 1, 1, "scheduler", "scheduler"},
    };
    for (const auto &c : cases) {
        setFromFile(!c.fromFile);
        setFromFile(c.fromFile);
        page->fire(P::SetDynamicPs, number(c.dps));
        page->fire(P::SetDynamicRt, number(c.drt));
        EXPECT_EQ(ToInteger(page->pull(P::DpsOn)), c.dps);
        EXPECT_EQ(ToInteger(page->pull(P::DrtOn)), c.drt);
        EXPECT_EQ(status(P::DpsSource), c.dpsSource);
        EXPECT_EQ(status(P::DrtSource), c.drtSource);
    }
}

} // namespace
