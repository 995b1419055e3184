// SPDX-License-Identifier: GPL-3.0-or-later
// The window title while the window is hidden (minimised where there is no tray, as on the offscreen
// platform): the PS line or the radio text being sent, as "Show info on taskbar when minimized" and its
// choice ask; the caption again once the window is back.
#include "shared/Profile.h"
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QMenu>
#include <QScopeGuard>

namespace {
const QString Caption = QStringLiteral("\"Quiven\" Encoder");

class MainWindowTitle : public MainWindowFixture
{
  protected:
    QByteArray path(const char *name) const { return QFile::encodeName(homeFile(QString::fromLatin1(name))); }
    void write(const char *name, const QByteArray &text)
    {
        writeBytes(homeFile(QString::fromLatin1(name)), text);
    }
    void trigger(int item) { control<QMenu>("Tray menu")->actions().at(item)->trigger(); }
    // Ticks or unticks a box as a click does.
    void setBox(const char *name, bool ticked)
    {
        auto *box = control<QAbstractButton>(name);
        ASSERT_NE(box, nullptr) << name;
        if (box->isChecked() != ticked) box->click();
    }
    bool sentSoon(const QByteArray &bytes) { return MainWindowFixture::sentSoon(m_sent, bytes); }

  private:
    QByteArray m_sent;
};
} // namespace

TEST_F(MainWindowTitle, FollowsWhatIsSentWhileHiddenAsTheOptionsAsk)
{
    write("ps.txt", "START");
    write("rt.txt", "START");
    writeSettings("[Dynamic RT and PS]\r\nDynamic PS=" + path("ps.txt") + "\r\nDynamic RT=" + path("rt.txt") +
                  "\r\nFrom file=1\r\n");
    linkPort();
    start();
    connect();
    trigger(2); // dynamic PS on
    trigger(3); // dynamic RT on
    ASSERT_TRUE(sentSoon("PSSTART   \r\n"));
    ASSERT_TRUE(sentSoon("RTSTART"));

    const auto rt = [](const QByteArray &text) { return "RT" + text.leftJustified(64) + "\r\n"; };
    const struct
    {
        const char *name;
        bool onTaskbar;
        const char *choice;
        bool hide;
        const char *file;
        QByteArray text, sent;
        QString title;
    } cases[] = {
        {"PS chosen", true, "Show Dynamic PS", true, "ps.txt", "NEWS", "PSNEWS    \r\n", "PS:NEWS    "},
        {"RT chosen", true, "Show Dynamic RT", true, "rt.txt", "ON AIR", rt("ON AIR"), "ON AIR"},
        {"a PS while RT is chosen", true, "Show Dynamic RT", true, "ps.txt", "SPORT", "PSSPORT   \r\n",
         Caption},
        {"an RT while PS is chosen", true, "Show Dynamic PS", true, "rt.txt", "MUSIC", rt("MUSIC"), Caption},
        {"the option off", false, "Show Dynamic PS", true, "ps.txt", "TRAFFIC", "PSTRAFFIC \r\n", Caption},
        {"the window shown", true, "Show Dynamic PS", false, "ps.txt", "WEATHER", "PSWEATHER \r\n", Caption},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setBox("Show info on taskbar when minimized", c.onTaskbar);
        control<QAbstractButton>(c.choice)->click();
        if (c.hide) {
            click("Hide to tray");
            ASSERT_TRUE(window()->isMinimized());
        }
        write(c.file, c.text);
        ASSERT_TRUE(sentSoon(c.sent));
        EXPECT_EQ(window()->windowTitle(), c.title);
        trigger(0); // "Show"
        EXPECT_FALSE(window()->isMinimized());
        EXPECT_EQ(window()->windowTitle(), Caption);
        // The platform's late word on the window's state arrives before the next hiding, as it does
        // for a user, who cannot hide the window again in the same turn of the event loop.
        QCoreApplication::processEvents();
    }
}

// A profile's window carries its name in the caption and the tray tip (the default profile's texts are
// the ones the other tests check).
TEST_F(MainWindowTitle, AProfileAddsItsNameToTheCaptionAndTheTrayTip)
{
    SetCurrentProfile(QStringLiteral("north"));
    const auto backToDefault = qScopeGuard([] { SetCurrentProfile(QString()); });
    start();
    EXPECT_EQ(window()->windowTitle(), Caption + QStringLiteral(" - north"));
    EXPECT_TRUE(program->trayTip().startsWith("\"Quiven\" Encoder - north\r\n") ||
                program->trayTip() == "Quiven Encoder - north")
        << program->trayTip().constData();
    stop();
}
