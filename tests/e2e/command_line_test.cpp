// SPDX-License-Identifier: GPL-3.0-or-later
// The command line and the command socket of the real executable: what reaches the encoder on the
// pseudo-terminal, the page's box that follows, the exit codes, and requests that are wrong on purpose.
#include "CommandLineFixture.h"
#include "controls/DisplayText.h"

#include <QElapsedTimer>
#include <QLabel>

TEST_F(CommandLine, ExitCodesSayWhatHappened)
{
    QByteArray err;
    EXPECT_EQ(run({QStringLiteral("--ta"), QStringLiteral("on")}, nullptr, &err), 1) << "not running";
    EXPECT_TRUE(err.contains("not running")) << err.constData();
    for (const QStringList &bad :
         {QStringList{QStringLiteral("--ta"), QStringLiteral("maybe")},
          QStringList{QStringLiteral("--send"), QStringLiteral("af"), QStringLiteral("1")},
          QStringList{QStringLiteral("--send"), QStringLiteral("pty"), QStringLiteral("ten")},
          QStringList{QStringLiteral("--page")},
          QStringList{QStringLiteral("--status"), QStringLiteral("--xml")}})
        EXPECT_EQ(run(bad), 2) << bad.join(u' ').toStdString();
    startConnected();
    EXPECT_EQ(run({QStringLiteral("--send"), QStringLiteral("pi"), QStringLiteral("XYZ")}, nullptr, &err), 3);
    EXPECT_TRUE(err.contains("pi: 1 to 4 hex digits expected")) << err.constData();
    QByteArray out;
    EXPECT_EQ(run({QStringLiteral("--status")}, &out), 0);
    EXPECT_TRUE(out.contains("connected to COM 3")) << out.constData();
}

TEST_F(CommandLine, TaOnThenOffSendsTa1AndTa0AndTheBoxFollows)
{
    startConnected();
    for (const auto &[state, sent, on] :
         {std::tuple{"on", "TA1\r\n", true}, std::tuple{"off", "TA0\r\n", false}}) {
        EXPECT_EQ(run({QStringLiteral("--ta"), QString::fromLatin1(state)}), 0);
        EXPECT_EQ(sentLine(), sent);
        EXPECT_EQ(status().value(u"ta"), QJsonValue(on));
    }
    terminate(*quiven);
    ASSERT_EQ(waitForExit(*quiven), 0);
    EXPECT_TRUE(settings().contains("\r\nTA=0\r\n")) << settings().constData();
}

TEST_F(CommandLine, EverySendFieldReachesTheEncoderAsThePageSendsIt)
{
    startConnected();
    expectEverySendFieldArrives();
    // The clock time goes out with the next tick of the box's timer.
    EXPECT_EQ(run({QStringLiteral("--send"), QStringLiteral("ct"), QStringLiteral("on")}), 0);
    QByteArray sent;
    EXPECT_TRUE(sentSoon(sent, "TI")) << sent.constData();
}

TEST_F(CommandLine, BadRequestsGetTheirErrorAndTheProgramGoesOnSending)
{
    startConnected();
    CommandClient client;
    ASSERT_TRUE(client.connect());
    const struct
    {
        QByteArray request;
        const char *error;
    } cases[] = {
        {"ta on", "not JSON"},
        {R"({"cmd":"shutdown"})", "unknown command: shutdown"},
        {R"({"cmd":"send","field":"pty","value":"10"})", "pty: expected an integer"},
        {R"({"cmd":"send","field":"pi","value":"XYZ"})", "pi: 1 to 4 hex digits expected"},
        {"{\"cmd\":\"send\",\"field\":\"rt\",\"value\":\"" + QByteArray(1024 * 1024, 'x') + "\"}",
         "request line too long"},
    };
    for (const auto &c : cases) {
        const QJsonObject answer = client.ask(c.request);
        EXPECT_EQ(answer.value(u"ok"), QJsonValue(false)) << c.error;
        EXPECT_EQ(answer.value(u"error").toString().toStdString(), c.error);
    }
    // A hundred clients at once: as many as the program serves are served, the others turned away.
    std::vector<std::unique_ptr<CommandClient>> crowd(100);
    for (auto &member : crowd) {
        member = std::make_unique<CommandClient>();
        ASSERT_TRUE(member->connect());
    }
    int served = 0, refused = 0;
    for (auto &member : crowd) {
        const QJsonObject answer = member->ask(R"({"cmd":"status"})");
        served += answer.value(u"ok") == QJsonValue(true);
        refused += answer.value(u"error") == QJsonValue(u"too many clients"_qs);
    }
    EXPECT_EQ(served + refused, 100);
    EXPECT_GE(served, 31) << "the first connection holds one place";
    EXPECT_GE(refused, 100 - 32);
    crowd.clear();
    EXPECT_EQ(run({QStringLiteral("--ta"), QStringLiteral("on")}), 0);
    EXPECT_EQ(sentLine(), "TA1\r\n");
    EXPECT_EQ(client.ask(R"({"cmd":"status"})").value(u"ta"), QJsonValue(true))
        << "the first client still works";
}

namespace {
// A dynamic PS that is the now-playing title ("%NPFile%") and a dynamic RT "On air: %NPFile%", the
// title's file np.txt holding "OLD".
class NowPlayingCommand : public CommandLine
{
  protected:
    void startWithTitlePs(const QByteArray &extraKeys, const QProcessEnvironment &environment = {})
    {
        writeBytes(homeFile(QStringLiteral("ps.txt")), "%NPFile%");
        writeBytes(homeFile(QStringLiteral("rt.txt")), "On air: %NPFile%");
        writeBytes(homeFile(QStringLiteral("np.txt")), "OLD");
        writeSettings("[Select device]\r\nCOM Port=COM 3\r\nDevice=0\r\n"
                      "[Other settings]\r\nAuto connect=1\r\nAuto on dps=1\r\nAuto on drt=1\r\n"
                      "[Dynamic RT and PS]\r\nDynamic PS=" +
                      QFile::encodeName(homeFile(QStringLiteral("ps.txt"))) +
                      "\r\nDynamic RT=" + QFile::encodeName(homeFile(QStringLiteral("rt.txt"))) +
                      "\r\nScroll=" + QFile::encodeName(homeFile(QStringLiteral("np.txt"))) +
                      "\r\nFrom file=1\r\n" + extraKeys);
        linkPort();
        quiven = launch({}, environment);
        ASSERT_TRUE(waitUntilRunning(*quiven));
        ASSERT_TRUE(sentSoon(sent, "PSOLD     \r\n")) << sent.constData();
    }
    static QByteArray rt(const QByteArray &text)
    {
        return "RTOn air: " + text.leftJustified(64 - 8) + "\r\n";
    }
    bool nowPlaying(const QString &title) { return run({QStringLiteral("--now-playing"), title}) == 0; }
    QByteArray sent;
};
} // namespace

TEST_F(NowPlayingCommand, AUtf8TitleReachesThePsInTheCodePage)
{
    startWithTitlePs("");
    ASSERT_TRUE(nowPlaying(QStringLiteral(u"Кино")));
    // The Cyrillic letters as their Windows-1251 bytes, never as UTF-8.
    EXPECT_TRUE(sentSoon(sent, "PS\xCA\xE8\xED\xEE    \r\n")) << sent.toHex().constData();
    EXPECT_FALSE(sent.contains(QStringLiteral(u"Кино").toUtf8()));
    const QJsonObject now = status().value(u"nowPlaying").toObject();
    EXPECT_EQ(now.value(u"title").toString(), QStringLiteral(u"Кино"));
    EXPECT_EQ(now.value(u"source").toString(), u"command");
}

TEST_F(NowPlayingCommand, AStaleTitleGivesWayToTheFallbackUntilANewOneComes)
{
    // A fallback minute of 2 s, for the test.
    QProcessEnvironment shortMinute;
    shortMinute.insert(QStringLiteral("QUIVEN_FALLBACK_MINUTE_MS"), QStringLiteral("2000"));
    startWithTitlePs("Fallback minutes=1\r\nFallback text=RADIO X\r\n", shortMinute);
    ASSERT_TRUE(nowPlaying(QStringLiteral("SONG")));
    ASSERT_TRUE(sentSoon(sent, rt("SONG"))) << sent.constData();
    EXPECT_TRUE(sentSoon(sent, rt("RADIO X"))) << sent.constData();
    EXPECT_EQ(status().value(u"nowPlaying").toObject().value(u"fallback"), QJsonValue(true));
    ASSERT_TRUE(nowPlaying(QStringLiteral("NEXT")));
    EXPECT_TRUE(sentSoon(sent, rt("NEXT"))) << sent.constData();
    EXPECT_EQ(status().value(u"nowPlaying").toObject().value(u"fallback"), QJsonValue(false));
}

TEST_F(NowPlayingCommand, AShowThatKeepsPushingItsTitleNeverGetsTheFallback)
{
    // A fallback minute of 3 s; the playout pushes the same title ten times as often.
    QProcessEnvironment shortMinute;
    shortMinute.insert(QStringLiteral("QUIVEN_FALLBACK_MINUTE_MS"), QStringLiteral("3000"));
    startWithTitlePs("Fallback minutes=1\r\nFallback text=RADIO X\r\n", shortMinute);
    CommandClient playout;
    ASSERT_TRUE(playout.connect());
    const QByteArray push = R"({"cmd":"now-playing","title":"LIVE SHOW"})";
    ASSERT_EQ(playout.ask(push).value(u"ok"), QJsonValue(true));
    ASSERT_TRUE(sentSoon(sent, rt("LIVE SHOW"))) << sent.constData();
    sent.clear();
    QElapsedTimer pushing;
    pushing.start();
    while (pushing.elapsed() < 7000) {
        ASSERT_EQ(playout.ask(push).value(u"ok"), QJsonValue(true));
        QTest::qWait(300);
        sent += pty.readAvailable();
    }
    EXPECT_FALSE(sent.contains("RADIO X")) << sent.constData();
    EXPECT_FALSE(sent.contains(rt("LIVE SHOW"))) << "the title on air is not sent again";
    // The pushes stop: the fallback comes, and the next push ends it.
    EXPECT_TRUE(sentSoon(sent, rt("RADIO X"))) << sent.constData();
    ASSERT_EQ(playout.ask(push).value(u"ok"), QJsonValue(true));
    EXPECT_TRUE(sentSoon(sent, rt("LIVE SHOW"))) << sent.constData();
}

TEST_F(NowPlayingCommand, ATitleGoesOutWithoutItsInvisibleCharactersAndEmojiAndTheStatusGivesBoth)
{
    startWithTitlePs("");
    QByteArray err;
    const QString title = QStringLiteral(u"Motörhead\u200B \u2013 Ace 🎵\uFE0F");
    ASSERT_EQ(run({QStringLiteral("--now-playing"), title}, nullptr, &err), 0);
    EXPECT_FALSE(err.contains("warning")) << "the dynamic texts show the title: " << err.constData();
    EXPECT_TRUE(sentSoon(sent, rt("Motorhead \x96 Ace"))) << sent.toHex().constData();
    EXPECT_FALSE(sent.contains('?'));
    const QJsonObject now = status().value(u"nowPlaying").toObject();
    EXPECT_EQ(now.value(u"pushed").toString(), title);
    EXPECT_EQ(now.value(u"title").toString(), QStringLiteral(u"Motorhead – Ace"));
    QByteArray out;
    ASSERT_EQ(run({QStringLiteral("--status")}, &out), 0);
    EXPECT_TRUE(QString::fromUtf8(out).contains(
        QStringLiteral(u"Now playing: \"Motorhead – Ace\" (pushed as \"") + title))
        << out.constData();
}

TEST_F(CommandLine, StatusPrintsControlCharactersOfATitleEscaped)
{
    startConnected();
    CommandClient client;
    ASSERT_TRUE(client.connect());
    // A title that would clear the terminal and turn the text around.
    ASSERT_EQ(client.ask(R"({"cmd":"now-playing","title":"A\u001b[2J\u202eB\u0007"})").value(u"ok"),
              QJsonValue(true));
    QByteArray out;
    ASSERT_EQ(run({QStringLiteral("--status")}, &out), 0);
    // As sent (the override dropped, the bell trimmed) and as pushed.
    EXPECT_TRUE(out.contains("Now playing: \"A\\x1B[2JB\" (pushed as \"A\\x1B[2J\\u202EB\\x07\")"))
        << out.constData();
    for (const char raw : {'\x1b', '\x07'})
        EXPECT_FALSE(out.contains(raw)) << int(raw);
    EXPECT_FALSE(out.contains("\xE2\x80\xAE")) << "no raw right-to-left override";
}

// "ps" is the static PS, which only the last-on model has: the stand-alone models (whose lines end with
// CR LF, and whose PS is the scrolling or the paged one) refuse it with the reason and send nothing.
TEST_F(CommandLine, SendPsIsTheStaticPsOfTheOneModelThatHasIt)
{
    const struct
    {
        int device;
        int exitCode;
        QByteArray reason; // printed on refusal
        QByteArray sent;   // what reaches the encoder up to the TA command that follows
    } cases[] = {
        {0, 3, "refused: ps: Quiven 10(Stand Alone) takes no static PS, only a scrolling or paged PS",
         "TA1\r\n"},
        {1, 3, "refused: ps: Quiven 20(Stand Alone) takes no static PS, only a scrolling or paged PS",
         "TA1\r\n"},
        {2, 0, "", "PSNEWS    \nTA1\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.device);
        ASSERT_NO_FATAL_FAILURE(startConnected({}, c.device));
        QByteArray err;
        EXPECT_EQ(
            run({QStringLiteral("--send"), QStringLiteral("ps"), QStringLiteral("NEWS")}, nullptr, &err),
            c.exitCode);
        EXPECT_EQ(err.trimmed(), c.reason.isEmpty() ? QByteArray() : "quiven: " + c.reason)
            << err.constData();
        EXPECT_EQ(run({QStringLiteral("--ta"), QStringLiteral("on")}), 0);
        QByteArray sent;
        EXPECT_TRUE(sentSoon(sent, "TA1")) << sent.constData();
        (void)QTest::qWaitFor([&] { return (sent += pty.readAvailable()).endsWith('\n'); }, WaitMs);
        EXPECT_EQ(sent, c.sent);
        terminate(*quiven);
        EXPECT_EQ(waitForExit(*quiven), 0);
        quiven.reset();
        pty.read(4096, 300);
    }
}

namespace {
// The link without the encoder, seen from the command line: the status says why it is not connected,
// what is sent waits (exit code 4) and reaches the encoder once the link is up, in the order given.
class LinkAway : public CommandLine
{
  protected:
    // Until the status reads the link `state`.
    bool linkIs(CommandClient &client, const char *state)
    {
        return QTest::qWaitFor(
            [&] {
                return client.ask(R"({"cmd":"status"})").value(u"link").toString() == QLatin1String(state);
            },
            WaitMs);
    }
    // Reads what `device` got into `got` until it holds `bytes`.
    static bool gotSoon(Pty &device, QByteArray &got, const QByteArray &bytes)
    {
        return gathersSoon([&] { return device.readAvailable(); }, got, bytes);
    }
    static QByteArray rt(const QByteArray &text) { return "RT" + text.leftJustified(64) + "\r\n"; }
    QString statusText()
    {
        QByteArray out;
        EXPECT_EQ(run({QStringLiteral("--status")}, &out), 0);
        return QString::fromUtf8(out);
    }
    // Sends each (arguments, exit code, text of its standard error).
    void expectExits(const std::vector<std::tuple<QStringList, int, const char *>> &cases)
    {
        for (const auto &[arguments, code, said] : cases) {
            QByteArray err;
            EXPECT_EQ(run(arguments, nullptr, &err), code) << arguments.join(u' ').toStdString();
            EXPECT_TRUE(err.contains(said)) << err.constData();
        }
    }
};

const QString On = QStringLiteral("on");
} // namespace

TEST_F(LinkAway, BeforeTheFirstConnectWhatIsSentWaitsForTheRememberedPort)
{
    // COM 5 is there, so the automatic connect runs at start; COM 3, which it opens, is not yet.
    Pty other;
    ASSERT_TRUE(ports.link(5, other));
    writeSettings("[Select device]\r\nCOM Port=COM 3\r\nDevice=0\r\n[Other settings]\r\nAuto connect=1\r\n");
    quiven = launch();
    ASSERT_TRUE(waitUntilRunning(*quiven));
    CommandClient client;
    ASSERT_TRUE(client.connect());
    ASSERT_TRUE(linkIs(client, "waiting"));
    expectExits({{{QStringLiteral("--ta"), On}, 4, "quiven: queued: not connected: kept"},
                 {{QStringLiteral("--send"), QStringLiteral("rt"), QStringLiteral("Early RT")}, 4, "queued"},
                 {{QStringLiteral("--send"), QStringLiteral("pty"), QStringLiteral("10")}, 4, "queued"},
                 {{QStringLiteral("--dps"), On}, 3, "refused: not connected"}});
    const QString text = statusText();
    EXPECT_TRUE(text.contains(u"not connected: waiting for COM 3 (No such device: ")) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Waiting for the link: PTY 10, RT \"Early RT\", TA on\n"))
        << text.toStdString();
    QJsonObject now = status();
    EXPECT_EQ(now.value(u"connected"), QJsonValue(false));
    EXPECT_EQ(now.value(u"port").toString(), u"COM 3");
    EXPECT_EQ(now.value(u"ta"), QJsonValue(QJsonValue::Null)) << "not on the air";
    EXPECT_EQ(now.value(u"rt").toString(), u"");
    EXPECT_EQ(now.value(u"pending").toObject(),
              (QJsonObject{{u"ta"_qs, true}, {u"rt"_qs, u"Early RT"_qs}, {u"pty"_qs, 10}}));

    linkPort();
    ASSERT_TRUE(linkIs(client, "connected"));
    QByteArray sent;
    EXPECT_TRUE(sentSoon(sent, "PT10\r\n")) << sent.constData();
    EXPECT_TRUE(sent.contains("TA1\r\n")) << sent.constData();
    EXPECT_LT(sent.indexOf(rt("Early RT")), sent.indexOf("PT10\r\n")) << "in the order given";
    EXPECT_GE(sent.indexOf(rt("Early RT")), 0) << sent.constData();
    now = status();
    EXPECT_EQ(now.value(u"ta"), QJsonValue(true));
    EXPECT_EQ(now.value(u"rt").toString(), u"Early RT");
    EXPECT_EQ(now.value(u"pty"), QJsonValue(10));
    EXPECT_EQ(now.value(u"pending").toObject(), QJsonObject());
    EXPECT_TRUE(statusText().contains(u"connected to COM 3 (Quiven 10(Stand Alone))"));
    expectExits({{{QStringLiteral("--ta"), QStringLiteral("off")}, 0, ""}});
    EXPECT_TRUE(sentSoon(sent, "TA0\r\n"));
    endKept(quiven);
}

TEST_F(LinkAway, WhileTheDeviceIsAwayWhatIsSentWaitsForItsReturn)
{
    startConnected();
    CommandClient client;
    ASSERT_TRUE(client.connect());
    pty.closeMaster();
    ASSERT_TRUE(linkIs(client, "lost"));
    expectExits({{{QStringLiteral("--ta"), On}, 4, "quiven: queued: link lost: kept"},
                 {{QStringLiteral("--send"), QStringLiteral("rt"), QStringLiteral("Lost RT")}, 4, "queued"},
                 // No dynamic text shows the title here: that is what the warning says.
                 {{QStringLiteral("--now-playing"), QStringLiteral("Song")}, 0, "warning: no dynamic text"}});
    EXPECT_TRUE(statusText().contains(u"not connected: the link to COM 3 is lost, reconnecting"));
    const QJsonObject away = status();
    EXPECT_EQ(away.value(u"connected"), QJsonValue(false));
    EXPECT_EQ(away.value(u"pending").toObject(), (QJsonObject{{u"ta"_qs, true}, {u"rt"_qs, u"Lost RT"_qs}}));

    Pty back;
    ASSERT_TRUE(ports.link(3, back));
    ASSERT_TRUE(linkIs(client, "connected"));
    QByteArray got;
    EXPECT_TRUE(gotSoon(back, got, rt("Lost RT"))) << got.constData();
    EXPECT_TRUE(got.contains("TA1\r\n")) << got.constData();
    const QJsonObject now = status();
    EXPECT_EQ(now.value(u"rt").toString(), u"Lost RT");
    EXPECT_EQ(now.value(u"ta"), QJsonValue(true));
    EXPECT_EQ(now.value(u"pending").toObject(), QJsonObject());
    endKept(quiven);
}

TEST_F(LinkAway, AFailedConnectIsNotConnectedAtOnceInTheWindowTheStripAndTheStatus)
{
    // The program in this process, for its window; the command line is the real executable.
    linkPort();
    start();
    QFile::remove(ports.path() + QStringLiteral("/COM3"));
    click("Connect");
    const QString reason = QStringLiteral("No such device: ") + ports.path() + QStringLiteral("/COM3");
    auto *statusLabel = control<QLabel>("Status");
    EXPECT_TRUE(statusLabel->text().startsWith(u"Port:\nCOM 3 (9600, 8, N, 1)\n"))
        << statusLabel->text().toStdString();
    EXPECT_TRUE(statusLabel->text().endsWith(QStringLiteral("Connect failed!\n") + reason));
    EXPECT_TRUE(control("Connect")->isEnabled());
    EXPECT_FALSE(control("Disconnect")->isEnabled());
    EXPECT_FALSE(control("Failure picture")->isHidden());
    for (const char *page : {"RDS\r\nSettings", "Dynamic\r\nPS and RT"})
        EXPECT_FALSE(control(page)->isEnabled()) << page;
    auto *notice = FindControl<TDisplayText>("Not connected"); // in the information window
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisibleTo(notice->window()));
    EXPECT_EQ(notice->text(), QStringLiteral("RDS Encoder not connected!"));
    EXPECT_EQ(control<QLabel>("Now sending PS and RT:")->text(), QStringLiteral("Now sending PS and RT:"));

    const QString text = statusText();
    EXPECT_TRUE(text.contains(QStringLiteral("not connected: the connect to COM 3 failed (") + reason + u')'))
        << text.toStdString();
    EXPECT_FALSE(text.contains(u"connected to")) << text.toStdString();
    expectExits({{{QStringLiteral("--ta"), On}, 4, "queued: not connected"},
                 {{QStringLiteral("--send"), QStringLiteral("pi"), QStringLiteral("7C6F")}, 4, "queued"},
                 {{QStringLiteral("--dps"), On}, 3, "refused"}});
    EXPECT_EQ(status().value(u"link").toString(), u"failed");
    QTest::qWait(200);
    EXPECT_FALSE(control("Failure picture")->isHidden()) << "the failure stays";

    linkPort();
    click("Connect");
    QByteArray sent;
    EXPECT_TRUE(sentSoon(sent, "PI124,111\r\n")) << sent.constData();
    EXPECT_TRUE(sent.contains("TA1\r\n")) << sent.constData();
    EXPECT_TRUE(control("RDS\r\nSettings")->isEnabled());
    EXPECT_EQ(status().value(u"pi").toString(), u"7C6F");
}
