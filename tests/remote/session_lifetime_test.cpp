// SPDX-License-Identifier: GPL-3.0-or-later
// A login session ends after its idle limit, and seven days after the login however often it is used.
#include "remote/SessionTable.h"

#include <gtest/gtest.h>

TEST(SessionTable, ASessionInUseEndsSevenDaysAfterTheLogin)
{
    constexpr qint64 hour = 60 * 60 * 1000;
    SessionTable table(12 * hour);
    QByteArray cookie;
    const QByteArray tab = table.open(0, {}, &cookie);
    qint64 now = 0;
    for (; now + hour <= SessionTable::MaxLifeMs; now += hour)
        ASSERT_NE(table.touch(cookie, tab, now), nullptr) << now / hour << " h";
    EXPECT_EQ(table.touch(cookie, tab, SessionTable::MaxLifeMs + 1), nullptr);
    EXPECT_EQ(table.size(), 0);

    QByteArray idleCookie;
    const QByteArray idle = table.open(now, {}, &idleCookie);
    EXPECT_EQ(table.touch(idleCookie, idle, now + 12 * hour + 1), nullptr);
}
