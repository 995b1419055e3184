// SPDX-License-Identifier: GPL-3.0-or-later
// The command socket inside the whole program: every request acts as the page's own control (the same
// bytes to the encoder, the page shows the value, the autosave writes it) and the status reads the pages.
#include "schemes/commands/CommandServer.h"
#include "support/CommandClient.h"
#include "support/MainWindowFixture.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QLineEdit>
#include <functional>

namespace {
// Runs the whole program with a CommandClient talking to its command socket; each test starts the
// program itself and, where it runs more than once, stops it in between.
class CommandSchemeTest : public MainWindowFixture
{
  protected:
    // Model 2 (the static PS panel is there; every command ends with "\n"), connected to COM3.
    void startConnected()
    {
        // The settings are written before start so that the program reads them on starting;
        // writing them again also drops whatever an earlier run's autosave left.
        writeSettings("[Select device]\r\nCOM Port=COM 3\r\nDevice=2\r\n");
        linkPort();
        start();
        connect();
        ASSERT_TRUE(client.connect());
        // Reads away what reached pty while connecting, so that sentLine sees only what the test's
        // own action sends.
        pty.readAvailable();
    }
    // What reached the encoder up to the end of its first line.
    QByteArray sentLine()
    {
        // sentSoon collects into sent until a newline arrives. On a timeout the failure is
        // recorded and the partial bytes are still returned, so the comparison that follows shows
        // them.
        QByteArray sent;
        EXPECT_TRUE(sentSoon(sent, "\n"));
        return sent;
    }
    bool checked(const char *box) const { return control<QCheckBox>(box)->isChecked(); }
    QString text(const char *edit) const { return control<QLineEdit>(edit)->text(); }
    // The line is matched with CRLF on both sides so that "PI=C201" cannot match part of a longer
    // value or key. qWaitFor polls for up to WaitMs because the autosave writes later than the
    // command is handled.
    bool savedSoon(const QByteArray &line)
    {
        return QTest::qWaitFor([&] { return settings().contains("\r\n" + line + "\r\n"); }, WaitMs);
    }

    CommandClient client;
};
} // namespace

TEST_F(CommandSchemeTest, EverySendActsAsThePagesOwnControl)
{
    // Each case pairs a request with the typing and clicks that do the same by hand, a check that
    // the page shows the value, and the line the autosave must write.
    const struct
    {
        const char *request;
        // Each byHand chains its steps with the comma operator, typing before clicking.
        std::function<void()> byHand;
        std::function<bool()> shown;
        QByteArray saved;
    } cases[] = {
        {R"({"cmd":"send","field":"pi","value":"C201"})", [&] { type("PI edit", "C201"), click("Send PI"); },
         [&] { return text("PI edit") == u"C201"; }, "PI=C201"},
        {R"({"cmd":"send","field":"ps","value":"NEWS"})",
         [&] { type("PS edit", "NEWS"), click("Send static PS"); },
         [&] { return text("PS edit") == u"NEWS"; }, "PS=NEWS"},
        {R"({"cmd":"send","field":"rt","value":"Morning show"})",
         [&] { type("Radio text", "Morning show"), click("Send RT"); },
         [&] { return text("Radio text") == u"Morning show"; }, "RT=Morning show"},
        {R"({"cmd":"send","field":"pty","value":10})", [&] { pick("PTY list", 10), click("Send PTY"); },
         [&] { return control<QComboBox>("PTY list")->currentIndex() == 10; }, "PTY=10"},
        {R"({"cmd":"send","field":"di","value":4})", [&] { click("Compressed"); },
         [&] { return checked("Compressed") && !checked("Stereo"); }, "Compressed=1"},
        {R"({"cmd":"send","field":"tp","value":true})", [&] { click("Traffic Program"); },
         [&] { return checked("Traffic Program"); }, "TP=1"},
        {R"({"cmd":"send","field":"ta","value":true})", [&] { click("Traffic Announcement"); },
         [&] { return checked("Traffic Announcement"); }, "TA=1"},
        {R"({"cmd":"send","field":"ms","value":"M"})", [&] { click("Music/Speech"); },
         [&] { return checked("Music/Speech"); }, "M/S=1"},
    };
    // Every case runs twice in a fresh program: first by hand, to record the line the page sends,
    // then through the socket, whose line must match it byte for byte.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.request);
        startConnected();
        // The page is brought forward through this control before its edits and boxes are used by
        // hand.
        click("RDS\r\nSettings");
        c.byHand();
        const QByteArray byHand = sentLine();
        // Stopping between the two runs keeps any state the hand run left in the program out of
        // the socket run.
        stop();

        startConnected();
        const QJsonObject answer = client.ask(c.request);
        // A connected send answers ok and sent with neither a warning nor queued; those two come
        // only in the unconnected case below.
        EXPECT_EQ(answer.value(u"ok"), QJsonValue(true));
        EXPECT_FALSE(answer.contains(u"warning"));
        EXPECT_EQ(answer.value(u"sent"), QJsonValue(true));
        EXPECT_FALSE(answer.contains(u"queued"));
        EXPECT_EQ(sentLine(), byHand);
        EXPECT_TRUE(c.shown());
        EXPECT_TRUE(savedSoon(c.saved)) << "the autosave follows, as after a change by hand";
        stop();
    }
}

TEST_F(CommandSchemeTest, ADiValueGoesOutOnceAsTheBoxesSumIt)
{
    startConnected();
    // 13 is binary 1101, with three bits set and one clear, and the page ticks three of its four
    // boxes and leaves one clear.
    EXPECT_EQ(client.ask(R"({"cmd":"send","field":"di","value":13})").value(u"ok"), QJsonValue(true));
    EXPECT_EQ(sentLine(), "DI13\n");
    // Waiting 100 ms gives any further DI command time to arrive; none may come.
    QTest::qWait(100);
    EXPECT_EQ(pty.readAvailable(), "") << "one command, not one for each box";
    EXPECT_TRUE(checked("Dynamic PTY") && checked("Compressed") && !checked("Artifical Head") &&
                checked("Stereo"));
}

TEST_F(CommandSchemeTest, StatusReadsWhatWasSentAndThePages)
{
    startConnected();
    // ASSERT stops the test if a send is refused, since the status checks would then mean nothing.
    for (const char *request :
         {R"({"cmd":"send","field":"pi","value":"C201"})", R"({"cmd":"send","field":"ps","value":"NEWS"})",
          R"({"cmd":"send","field":"pty","value":10})", R"({"cmd":"send","field":"ta","value":true})",
          R"({"cmd":"send","field":"ct","value":true})"})
        ASSERT_EQ(client.ask(request).value(u"ok"), QJsonValue(true)) << request;
    // The status reports what went out to the encoder: tp is null because no TP command was sent,
    // and pending is an empty object because nothing waits for the link.
    const QJsonObject status = client.ask(R"({"cmd":"status","id":"s1"})");
    EXPECT_EQ(status.value(u"id"), QJsonValue(u"s1"_qs));
    EXPECT_EQ(status.value(u"connected"), QJsonValue(true));
    EXPECT_EQ(status.value(u"link").toString(), u"connected");
    EXPECT_EQ(status.value(u"linkReason").toString(), u"");
    EXPECT_EQ(status.value(u"port").toString(), u"COM 3");
    EXPECT_EQ(status.value(u"pi").toString(), u"C201");
    EXPECT_EQ(status.value(u"ps").toString(), u"NEWS");
    EXPECT_EQ(status.value(u"pty").toInt(), 10);
    EXPECT_EQ(status.value(u"ta"), QJsonValue(true));
    EXPECT_EQ(status.value(u"tp"), QJsonValue(QJsonValue::Null)) << "no TP command has gone out";
    EXPECT_EQ(status.value(u"pending"), QJsonValue(QJsonObject()));
    EXPECT_EQ(status.value(u"ct"), QJsonValue(true));
    // The ct send also ticks its box on the page.
    EXPECT_TRUE(checked("Transmit CT"));
    EXPECT_EQ(status.value(u"temperatures").toArray().size(), 2);
}

TEST_F(CommandSchemeTest, PageBringsTheWindowForwardWithThatPage)
{
    startConnected();
    // Hiding the window first lets the test see the page request bring it back.
    window()->hide();
    EXPECT_EQ(client.ask(R"({"cmd":"page","name":"rds"})").value(u"ok"), QJsonValue(true));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window()->isVisible(); }, WaitMs));
    EXPECT_TRUE(control("RdsSettingsPage")->isVisible());
    // A point inside the page's area must hit the page or one of its children, which shows that
    // this page is the one in front.
    QWidget *front = window()->childAt(QPoint(83 + 300, 46 + 100));
    EXPECT_TRUE(front &&
                (front == control("RdsSettingsPage") || control("RdsSettingsPage")->isAncestorOf(front)));
}

TEST_F(CommandSchemeTest, WithoutTheLinkTheValueIsSetKeptAndSentOnceConnected)
{
    // The settings give no COM Port and there is no connect call, so the program stays without a
    // link.
    writeSettings("[Select device]\r\nDevice=2\r\n");
    linkPort();
    start();
    ASSERT_TRUE(client.connect());
    const QJsonObject answer = client.ask(R"({"cmd":"send","field":"pi","value":"ABCD"})");
    EXPECT_EQ(answer.value(u"ok"), QJsonValue(true));
    // Without a link the value is queued instead of sent and the answer carries a warning, yet the
    // page and the autosave still take the value.
    EXPECT_EQ(answer.value(u"sent"), QJsonValue(false));
    EXPECT_EQ(answer.value(u"queued"), QJsonValue(true));
    EXPECT_EQ(answer.value(u"warning").toString(), u"not connected: kept, it goes out when the link is up");
    EXPECT_EQ(text("PI edit"), u"ABCD");
    EXPECT_TRUE(savedSoon("PI=ABCD"));
    QJsonObject status = client.ask(R"({"cmd":"status"})");
    EXPECT_EQ(status.value(u"link").toString(), u"disconnected");
    // pi reports only what reached the encoder, while pending holds the queued value under its
    // field name.
    EXPECT_EQ(status.value(u"pi"), QJsonValue(QJsonValue::Null)) << "nothing went to the encoder";
    EXPECT_EQ(status.value(u"pending").toObject(), (QJsonObject{{u"pi"_qs, u"ABCD"_qs}}));
    // Nothing may reach pty while there is no link.
    EXPECT_EQ(pty.read(1, 200), QByteArray());

    connect();
    // The queued PI goes out on connecting as two decimal bytes: "ABCD" is 0xAB 0xCD, that is 171
    // and 205.
    EXPECT_EQ(sentLine(), "PI171,205\n");
    status = client.ask(R"({"cmd":"status"})");
    EXPECT_EQ(status.value(u"pi").toString(), u"ABCD");
    // Once the value is sent, pi reports it and pending is empty again.
    EXPECT_EQ(status.value(u"pending").toObject(), QJsonObject());
}

TEST_F(CommandSchemeTest, TheDynamicTextSwitchesActAsTheirBoxesAndASendUnderThemWarns)
{
    writeSettings("[Select device]\r\nDevice=2\r\n");
    // There is no linkPort and no connect here, so the program has no link.
    start();
    ASSERT_TRUE(client.connect());
    // Unticked boxes are greyed out while there is no link.
    const QJsonObject refused = client.ask(R"({"cmd":"dps","on":true})");
    // The dps request is refused, like a click on the greyed box, and the box stays unticked.
    EXPECT_EQ(refused.value(u"ok"), QJsonValue(false));
    EXPECT_FALSE(checked("Enable DPS"));
    stop();

    // Under a link both switches tick their boxes.
    startConnected();
    for (const char *request : {R"({"cmd":"dps","on":true})", R"({"cmd":"drt","on":true})"})
        EXPECT_EQ(client.ask(request).value(u"ok"), QJsonValue(true)) << request;
    EXPECT_TRUE(checked("Enable DPS") && checked("Enable DRT"));
    const QJsonObject status = client.ask(R"({"cmd":"status"})");
    EXPECT_EQ(status.value(u"dps").toObject().value(u"on"), QJsonValue(true));
    EXPECT_EQ(status.value(u"drt").toObject().value(u"on"), QJsonValue(true));
    // A send under a running dynamic text is carried out and answered ok, but it warns that the
    // dynamic text will replace it.
    const struct
    {
        const char *request;
        const char *warning;
    } cases[] = {
        {R"({"cmd":"send","field":"ps","value":"NEWS"})", "the dynamic PS is on and will replace it"},
        {R"({"cmd":"send","field":"rt","value":"Hi"})", "the dynamic RT is on and will replace it"}};
    for (const auto &c : cases) {
        const QJsonObject answer = client.ask(c.request);
        EXPECT_EQ(answer.value(u"ok"), QJsonValue(true)) << c.request;
        EXPECT_EQ(answer.value(u"warning").toString().toStdString(), c.warning);
    }
    EXPECT_EQ(text("PS edit"), u"NEWS") << "done all the same";
    // Turning a switch off unticks its box.
    EXPECT_EQ(client.ask(R"({"cmd":"dps","on":false})").value(u"ok"), QJsonValue(true));
    EXPECT_FALSE(checked("Enable DPS"));
}

TEST_F(CommandSchemeTest, ATitleThatNoRunningDynamicTextShowsIsKeptWithAWarning)
{
    // The title push warns only when no running dynamic text holds %NPFile%. A ps holding it under
    // DPS, or an rt holding it under DRT, gives no warning; texts without it under both switches,
    // or texts with it but neither switch on, give a warning.
    const struct
    {
        QByteArray ps, rt;
        bool dps, drt, warned;
    } cases[] = {
        {"%NPFile%", "Hello", true, false, false},
        {"NEWS", "On air: %NPFile%", true, true, false},
        {"NEWS", "Hello", true, true, true},
        {"%NPFile%", "%NPFile%", false, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ps.toStdString() + " / " + c.rt.toStdString());
        writeBytes(homeFile("ps.txt"), c.ps);
        writeBytes(homeFile("rt.txt"), c.rt);
        // The settings name the two files as the dynamic texts and set From file=1, so the texts
        // come from the files just written.
        writeSettings("[Select device]\r\nCOM Port=COM 3\r\nDevice=2\r\n[Dynamic RT and PS]\r\nDynamic PS=" +
                      QFile::encodeName(homeFile("ps.txt")) +
                      "\r\nDynamic RT=" + QFile::encodeName(homeFile("rt.txt")) + "\r\nFrom file=1\r\n");
        linkPort();
        start();
        connect();
        ASSERT_TRUE(client.connect());
        // Only the switches the case turns on are requested, and each of those requests must
        // succeed.
        for (const auto &[on, name] : {std::pair{c.dps, "dps"}, std::pair{c.drt, "drt"}}) {
            if (on) {
                ASSERT_EQ(client.ask("{\"cmd\":\"" + QByteArray(name) + "\",\"on\":true}").value(u"ok"),
                          QJsonValue(true));
            }
        }
        const QByteArray push = R"({"cmd":"now-playing","title":"Artist - Title"})";
        if (c.warned) {
            // The texts that run have been read once they went out.
            QByteArray sent;
            for (const auto &[on, text] : {std::pair{c.dps, c.ps}, std::pair{c.drt, c.rt}}) {
                if (on) {
                    // sent accumulates across both waits, so the failure message shows every byte
                    // read so far.
                    ASSERT_TRUE(sentSoon(sent, text)) << sent.constData();
                }
            }
            const QJsonObject answer = client.ask(push);
            EXPECT_EQ(answer.value(u"ok"), QJsonValue(true));
            EXPECT_EQ(answer.value(u"warning").toString(),
                      QString::fromLatin1(TCommandServer::TitleNotShown));
        } else {
            // The push is repeated until an answer comes without a warning, since the running
            // texts may not have been read at the first try.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !client.ask(push).contains(u"warning"); }, WaitMs));
        }
        // The title is kept in the status whether or not a warning came.
        EXPECT_EQ(client.ask(R"({"cmd":"status"})").value(u"nowPlaying").toObject().value(u"title"),
                  QJsonValue(u"Artist - Title"_qs));
        stop();
    }
}
