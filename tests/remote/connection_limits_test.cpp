// SPDX-License-Identifier: GPL-3.0-or-later
// What the remote control's connection bounds count by (an IPv4 address, the /64 of an IPv6 one), and its
// refusals' log: one line a second for each kind of refusal, however many come.
#include "remote/ConnectionGuard.h"
#include "remote/RemoteRefusals.h"
#include "runtime/RefusalLog.h"

#include <QHostAddress>
#include <QStringList>
#include <gtest/gtest.h>

namespace {
QStringList g_lines;

void Collect(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_lines << message;
}
} // namespace

TEST(ConnectionGuard, AddressesCountByIpv4AddressOrIpv6Prefix)
{
    const struct
    {
        const char *a;
        const char *b;
        bool same;
    } cases[] = {
        {"192.0.2.1", "192.0.2.1", true},
        {"192.0.2.1", "192.0.2.2", false},
        {"192.0.2.1", "::ffff:192.0.2.1", true},
        {"2001:db8:1:2::1", "2001:db8:1:2:ffff:ffff:ffff:ffff", true},
        {"2001:db8:1:2::1", "2001:db8:1:3::1", false},
        {"::1", "::2", true},
        {"::1", "127.0.0.1", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ConnectionGuard::AddressGroup(QHostAddress(QLatin1String(c.a))) ==
                      ConnectionGuard::AddressGroup(QHostAddress(QLatin1String(c.b))),
                  c.same)
            << c.a << " " << c.b;
}

TEST(RemoteRefusals, OneLineASecondForEachKind)
{
    g_lines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(Collect);
    for (int i = 0; i < 500; ++i) {
        RemoteRefusals::Note("refused a test request", QStringLiteral("number %1 ").arg(i) + QString(300, u'x'));
        RemoteRefusals::Note("refused a test connection", QStringLiteral("number %1").arg(i));
    }
    qInstallMessageHandler(previous);
    ASSERT_EQ(g_lines.size(), 2) << g_lines.join(u'\n').toStdString();
    EXPECT_TRUE(g_lines[0].startsWith(QLatin1String("refused a test request: number 0 ")));
    // What was refused is cut at its 200th byte, and its length told.
    EXPECT_EQ(g_lines[0], QStringLiteral("refused a test request: number 0 ") + QString(200 - 9, u'x') +
                              QStringLiteral("... (309 bytes)"));
    EXPECT_EQ(g_lines[1], QLatin1String("refused a test connection: number 0"));
}
