// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/StallWatch.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

namespace {

struct Entry
{
    qint64 at = 0;
    qint64 lateness = 0;
    qint64 runningMs = 0;
    qint64 waitingMs = 0;
    qint64 userMs = 0;
};

std::vector<Entry> readLog(const QString &path)
{
    QFile log(path);
    std::vector<Entry> entries;
    if (!log.open(QIODevice::ReadOnly)) return entries;
    for (const QByteArray &line : log.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() == 5)
            entries.push_back({fields[0].toLongLong(), fields[1].toLongLong(), fields[2].toLongLong(),
                               fields[3].toLongLong(), fields[4].toLongLong()});
    }
    return entries;
}

// Turns the event loop until the watch has ticked at least `ticks` more times.
void turn(int ticks)
{
    QTest::qWait(ticks * StallWatch::TickMs * 2);
}

void Sleep(int ms)
{
    QThread::msleep(ms);
}

void Spin(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
    }
}

} // namespace

// The loop held by a sleep (blocked, no processor time) and by work (on a processor, or waiting for one
// on a busy machine): each logged with its lateness, the time, and where the thread spent the span.
TEST(StallWatch, AHeldLoopIsLoggedWithItsLatenessTheTimeAndTheThreadsTimes)
{
    const struct
    {
        const char *name;
        void (*hold)(int);
        bool running;
    } cases[] = {{"sleep", Sleep, false}, {"work", Spin, true}};
    for (const auto &c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("stalls.log"));
        StallWatch watch;
        ASSERT_TRUE(watch.start(path));
        turn(3);
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        c.hold(250);
        turn(3);

        const std::vector<Entry> entries = readLog(path);
        ASSERT_FALSE(entries.empty()) << c.name;
        const Entry &stall = entries.back();
        EXPECT_GE(stall.lateness, 250 - StallWatch::TickMs) << c.name << ": the held span, less one tick";
        EXPECT_GE(stall.at, before) << c.name;
        EXPECT_EQ(watch.longestMs(), stall.lateness) << c.name;
        ASSERT_GE(stall.runningMs, 0) << c.name;
        ASSERT_GE(stall.waitingMs, 0) << c.name;
        ASSERT_GE(stall.userMs, 0) << c.name;
        if (c.running) {
            EXPECT_GE(stall.runningMs + stall.waitingMs, 125) << "work runs or waits to run";
        } else {
            EXPECT_LT(stall.runningMs, 100) << "a sleep takes no processor time";
            EXPECT_LT(stall.userMs, 100) << "nor any in the program's code";
        }
        for (size_t i = 1; i < entries.size(); ++i)
            EXPECT_TRUE(entries[i].lateness > entries[i - 1].lateness ||
                        entries[i].lateness > StallWatch::StallMs)
                << c.name << ": only a new longest or a stall is written";
    }
}

TEST(StallWatch, OffUnlessTheEnvironmentNamesALog)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stalls.log"));
    qunsetenv("QUIVEN_STALL_LOG");
    StallWatch idle;
    EXPECT_FALSE(idle.startFromEnvironment());

    qputenv("QUIVEN_STALL_LOG", path.toLocal8Bit());
    StallWatch watching;
    EXPECT_TRUE(watching.startFromEnvironment());
    qunsetenv("QUIVEN_STALL_LOG");
    turn(3);
    EXPECT_FALSE(readLog(path).empty()) << "the first tick is the longest so far";
}

TEST(StallWatch, ALogThatCannotBeOpenedIsRefused)
{
    QTemporaryDir dir;
    StallWatch watch;
    EXPECT_FALSE(watch.start(dir.filePath(QStringLiteral("no folder/stalls.log"))));
}
