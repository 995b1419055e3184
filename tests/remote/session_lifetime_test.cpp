// SPDX-License-Identifier: GPL-3.0-or-later
// A login session ends after its idle limit, and seven days after the login however often it is used.
#include "remote/SessionTable.h"

#include <gtest/gtest.h>

TEST(SessionTable, ASessionInUseEndsSevenDaysAfterTheLogin)
{
    constexpr qint64 hour = 60 * 60 * 1000;
    SessionTable table(12 * hour);
    QByteArray csrf;
    const QByteArray token = table.open(0, &csrf);
    qint64 now = 0;
    for (; now + hour <= SessionTable::MaxLifeMs; now += hour)
        ASSERT_NE(table.touch(token, now), nullptr) << now / hour << " h";
    EXPECT_EQ(table.touch(token, SessionTable::MaxLifeMs + 1), nullptr);
    EXPECT_EQ(table.size(), 0);

    const QByteArray idle = table.open(now, &csrf);
    EXPECT_EQ(table.touch(idle, now + 12 * hour + 1), nullptr);
}
