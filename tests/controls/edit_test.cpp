// SPDX-License-Identifier: GPL-3.0-or-later
// The one-line edit and the up-down: typing, length limits, positions.
#include "ControlFixture.h"
#include "controls/hiEdit.h"
#include "controls/hiUpDown.h"

#include <QLineEdit>
#include <QSpinBox>

namespace {
// Reads the edit's text the way a linked element would, through its text data output, so the
// result is the single-byte strValue and not the widget's QString.
QByteArray textOf(THIEdit &edit)
{
    return Ask<&TWin::getText>(edit).strValue;
}

} // namespace

// Each keystroke that changes the text gives one report: End changes nothing, Backspace drops the
// F ("7C6"), 'A' appends ("7C6A"), and a Cyrillic letter arrives as one code-page byte, so there
// are three reports.
TEST_F(ControlTest, TypingReportsEveryChangeAsSingleByteText)
{
    THIEdit pi(window.get(), 10, 10, 100, 21, "7C6F");
    pi.onChange = Recorder::input(&rec);
    EXPECT_EQ(textOf(pi), QByteArray("7C6F"));
    // The key clicks go to the widget itself, but the edit is focused first so the keys act as
    // typing.
    pi.widget()->setFocus();
    QTest::keyClick(pi.widget(), Qt::Key_End);
    QTest::keyClick(pi.widget(), Qt::Key_Backspace);
    QTest::keyClick(pi.widget(), 'A');
    // A key event with Key_unknown and explicit text delivers a character that no key code names,
    // the way an input method would.
    QTest::sendKeyEvent(QTest::Click, pi.widget(), Qt::Key_unknown, QString::fromUtf8("ж"), Qt::NoModifier);
    EXPECT_EQ(rec.texts(), (std::vector<QByteArray>{"7C6", "7C6A", "7C6A\xe6"}));
    // The data output gives the same bytes as the last report, so a change report and a later read
    // cannot disagree.
    EXPECT_EQ(textOf(pi), QByteArray("7C6A\xe6"));
}

// A pasted or loaded text goes into a command as it is: it comes out as one line, in the code page.
TEST_F(ControlTest, TheTextComesOutAsOneLineInTheCodePage)
{
    // No initial text; each case below replaces the whole text.
    THIEdit rt(window.get(), 10, 10, 100, 21);
    const struct
    {
        QString shown;
        QByteArray text;
    } cases[] = {
        {QStringLiteral("Hello\r\nPI0000\nSM\tTA1"), "Hello PI0000 SM TA1"},
        {QStringLiteral(u"Café Müller – Motörhead"), "Cafe Muller \x96 Motorhead"},
        {QStringLiteral(u"Кино\u0001"), "\xCA\xE8\xED\xEE "},
    };
    for (const auto &c : cases) {
        // Setting the text on the QLineEdit directly acts as a paste or load, bypassing the
        // element's own inputs.
        static_cast<QLineEdit *>(rt.widget())->setText(c.shown);
        // CR LF, a lone LF and a tab each become one space; accented letters lose their accents;
        // the en dash and the Cyrillic letters become single code-page bytes; the control
        // character U+0001 becomes a space.
        EXPECT_EQ(textOf(rt), c.text) << c.shown.toStdString();
    }
}

// doText reports the text it was given even when it equals the current text, and an empty text is
// reported as well.
TEST_F(ControlTest, SettingTheTextReportsItEvenWhenItIsTheSame)
{
    THIEdit pi(window.get(), 10, 10, 100, 21, "7C6F");
    pi.onChange = Recorder::input(&rec);
    Fire<&TWin::doText>(pi, Text("7C6F"));
    Fire<&TWin::doText>(pi, Text(""));
    EXPECT_EQ(rec.texts(), (std::vector<QByteArray>{"7C6F", ""}));
}

// The limit applies only to typing; doText and doMaxLength never shorten a text.
TEST_F(ControlTest, TheLengthLimitCapsTypingAndNeverCutsATextThatWasSet)
{
    THIEdit day(window.get(), 10, 10, 100, 21);
    // With a limit of 8, only the first eight letters of "Wednesday" are taken; the ninth
    // keystroke is refused and not reported, so there are exactly 8 reports.
    day.setMaxLength(8);
    day.onChange = Recorder::input(&rec);
    day.widget()->setFocus();
    QTest::keyClicks(day.widget(), QStringLiteral("Wednesday"));
    EXPECT_EQ(textOf(day), QByteArray("Wednesda"));
    EXPECT_EQ(rec.texts().size(), 8u);

    // A stored text is kept whole, and a shorter limit cuts nothing and reports nothing.
    rec.entries.clear();
    // Nine characters set over a limit of 8 are kept whole and reported once.
    Fire<&TWin::doText>(day, Text("Wednesday"));
    EXPECT_EQ(rec.texts(), std::vector<QByteArray>{"Wednesday"});
    rec.entries.clear();
    // Lowering the limit to 3 leaves the nine-character text as it is and fires no change.
    Fire<&THIEdit::doMaxLength>(day, Int(3));
    EXPECT_EQ(textOf(day), QByteArray("Wednesday"));
    EXPECT_TRUE(rec.texts().empty());

    // Over the limit the user can delete but not type, until the text is back under the limit.
    QTest::keyClick(day.widget(), Qt::Key_End);
    // The text is over the limit, so a character typed at the end is refused.
    QTest::keyClicks(day.widget(), QStringLiteral("s"));
    EXPECT_EQ(textOf(day), QByteArray("Wednesday"));
    QTest::keyClick(day.widget(), Qt::Key_Home);
    // Delete at Home removes the 'W', but "ednesday" still has 8 characters, which is over 3, so
    // the 'W' typed next is refused.
    QTest::keyClick(day.widget(), Qt::Key_Delete);
    QTest::keyClicks(day.widget(), QStringLiteral("W"));
    EXPECT_EQ(textOf(day), QByteArray("ednesday"));
    QTest::keyClick(day.widget(), Qt::Key_End);
    // Six Backspaces from the end take "ednesday" down to "ed", which is 2 characters, under the
    // limit of 3.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(day.widget(), Qt::Key_Backspace);
    QTest::keyClicks(day.widget(), QStringLiteral("xyz"));
    // Of "xyz" only the 'x' fits before the text reaches 3 characters; the 'y' and the 'z' are
    // refused.
    EXPECT_EQ(textOf(day), QByteArray("edx")) << "back under the limit of 3, typing stops at it";
    EXPECT_EQ(rec.texts().back(), QByteArray("edx"));

    // With the limit at 0, a text of 100 bytes that is set afterwards still reads back whole.
    Fire<&THIEdit::doMaxLength>(day, Int(0));
    Fire<&TWin::doText>(day, Text(QByteArray(100, 'x')));
    EXPECT_EQ(textOf(day).size(), 100);
}

TEST_F(ControlTest, EnterReportsTheText)
{
    THIEdit ps(window.get(), 10, 10, 100, 21, "RADIO");
    ps.onEnter = Recorder::input(&rec);
    // Return fires onEnter with the whole current text. No change is involved, so onChange is not
    // needed here.
    QTest::keyClick(ps.widget(), Qt::Key_Return);
    EXPECT_EQ(rec.texts(), std::vector<QByteArray>{"RADIO"});
}

// The range is 10..20 and the position starts at the minimum; onPosition is attached only after
// setup, so the setup calls give no reports.
TEST_F(ControlTest, UpDownStaysInItsRangeAndReportsItsPosition)
{
    THIUpDown scroll(window.get(), 10, 10, 60, 22);
    scroll.setRange(10, 20);
    scroll.setPosition(10);
    scroll.onPosition = Recorder::input(&rec);

    QTest::keyClick(scroll.widget(), Qt::Key_Up);
    // The second Down is at the minimum already, so it changes and reports nothing; the keys give
    // "11" and then "10".
    QTest::keyClick(scroll.widget(), Qt::Key_Down);
    QTest::keyClick(scroll.widget(), Qt::Key_Down);
    // 30 is clamped to 20 and reported; setting 20 again is still reported; -4 is clamped to the
    // minimum 10. That gives five entries in all.
    Fire<&THIUpDown::doPosition>(scroll, Int(30));
    Fire<&THIUpDown::doPosition>(scroll, Int(20));
    Fire<&THIUpDown::doPosition>(scroll, Int(-4));
    EXPECT_EQ(rec.texts(), (std::vector<QByteArray>{"11", "10", "20", "20", "10"}));

    // A minimum of 4 widens the range to 4..20, so -4 is now clamped to 4 and no longer to 10.
    Fire<&THIUpDown::doMin>(scroll, Int(4));
    Fire<&THIUpDown::doPosition>(scroll, Int(-4));
    EXPECT_EQ(ToInteger(Ask<&THIUpDown::getPosition>(scroll)), 4);
}
