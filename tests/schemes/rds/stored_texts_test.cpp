// SPDX-License-Identifier: GPL-3.0-or-later
// Texts with spaces at their ends (a centred PS) come back from rds.ini as they were typed, through the
// real pages, across a close and a new start.
#include "support/MainWindowFixture.h"

#include <QLineEdit>

namespace {
class StoredTexts : public MainWindowFixture
{
};
} // namespace

TEST_F(StoredTexts, SpacesAtTheEndsOfATextSurviveARestart)
{
    const struct
    {
        const char *edit;
        QString text;
        QByteArray line;
    } cases[] = {
        {"PS edit", QStringLiteral("  JAZZ"), "\r\nPS=\"  JAZZ\"\r\n"},
        {"Scrolling text", QStringLiteral(" HELLO "), "\r\nScrolling PS=\" HELLO \"\r\n"},
        {"Radio text", QStringLiteral("ON AIR   "), "\r\nRT=\"ON AIR   \"\r\n"},
        {"PI edit", QStringLiteral("C0DE"), "\r\nPI=C0DE\r\n"},
    };
    start();
    // Typed as a person types them.
    for (const auto &c : cases) {
        auto *edit = control<QLineEdit>(c.edit);
        ASSERT_NE(edit, nullptr) << c.edit;
        edit->selectAll();
        QTest::keyClicks(edit, c.text);
    }
    program->closeBySystem();
    const QByteArray ini = settings();
    for (const auto &c : cases)
        EXPECT_TRUE(ini.contains(c.line)) << c.line.constData() << "\n" << ini.constData();
    stop();
    start();
    for (const auto &c : cases)
        EXPECT_EQ(control<QLineEdit>(c.edit)->text(), c.text) << c.edit;
}
