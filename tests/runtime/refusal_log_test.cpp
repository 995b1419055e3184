// SPDX-License-Identifier: GPL-3.0-or-later
// The log of refusals on a clock the test moves: short lines, one a second per kind, the rest counted.
#include "runtime/RefusalLog.h"

#include <gtest/gtest.h>

namespace {

// These tests run RefusalLog against a test-owned sink and clock. Each line is "title: reason",
// followed by at most 200 escaped bytes of the refused input. At most one line a second is shown
// per kind, and writeCounts then reports and resets how many of each kind were hidden.
class RefusalLogTest : public ::testing::Test
{
  protected:
    std::vector<QByteArray> lines;
    qint64 now = 0;
    RefusalLog log{"Command refused", [this](const QByteArray &line) { lines.push_back(line); },
                   [this] { return now; }};
};

TEST_F(RefusalLogTest, ALineShowsAtMostTwoHundredBytesOfWhatWasRefused)
{
    log.refused("unknown command", "unknown command: x", "{\"cmd\":\"x\"}\x1b[2J\\");
    log.refused("not JSON", "not JSON", QByteArray(2048, 'z'));
    ASSERT_EQ(lines.size(), 2u);
    // ESC is written as \x1b and the backslash is doubled.
    EXPECT_EQ(lines[0], "Command refused: unknown command: x in: {\"cmd\":\"x\"}\\x1b[2J\\\\");
    // Input longer than the cap is cut to 200 bytes and followed by its full size.
    EXPECT_EQ(lines[1], "Command refused: not JSON in: " + QByteArray(200, 'z') + "... (2048 bytes)");
}

TEST_F(RefusalLogTest, OneLineASecondPerKindAndTheRestCountedEachMinute)
{
    // 100 refusals of one kind and 4 of another within 2.5 s.
    for (int i = 0; i < 100; ++i) {
        // At steps of 25 ms, "unknown command" is shown at 0, 1000 and 2000 ms and 97 are counted.
        // "pi" comes at 0, 750, 1500 and 2250 ms; only 0 and 1500 are at least a second after the
        // last shown line.
        now = i * 25;
        log.refused("unknown command", "unknown command: x");
        if (i % 30 == 0) log.refused("pi", "pi: 1 to 4 hex digits expected");
    }
    const std::vector<QByteArray> shown = lines;
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "Command refused: unknown command: x"), 3)
        << "at 0, 1 and 2 s";
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "Command refused: pi: 1 to 4 hex digits expected"), 2);
    lines.clear();
    log.writeCounts();
    EXPECT_EQ(lines, (std::vector<QByteArray>{
                         "Command refused: 2 more of \"pi\" in the last minute, not shown",
                         "Command refused: 97 more of \"unknown command\" in the last minute, not shown"}));
    lines.clear();
    log.writeCounts();
    EXPECT_TRUE(lines.empty()) << "counted once";
    // The clock moves to 3475 ms, more than a second after the line shown at 2000, so the next
    // refusal is shown.
    now += 1000;
    log.refused("unknown command", "unknown command: y");
    EXPECT_EQ(lines, std::vector<QByteArray>{"Command refused: unknown command: y"});
}

} // namespace
