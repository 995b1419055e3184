// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/SerialFixture.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

using Texts = std::vector<QByteArray>;

TEST(ComAsyncPortText, NamesPortOneToTwoHundredFiftySix)
{
    const struct
    {
        const char *text;
        int32_t number;
    } cases[] = {
        {"COM7", 7},   {"com7", 7}, {"Com7", 7}, {"7", 7},     {"COM7x", 7}, {"COM256", 256}, {"+5", 5},
        {"COM0", 1},   {"0", 1},    {"", 1},     {"x", 1},     {"abc", 1},   {"COM", 1},      {"-3", 1},
        {"COM257", 1}, {"257", 1},  {" 7", 1},   {"COM 7", 1}, {"CO7", 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(THIComAsync::PortNumber(c.text), c.number) << '"' << c.text << '"';
}

int32_t InputCount(THIComAsync &link)
{
    TData count = Int(-1);
    link.getInputCount(count, 0);
    return ToInteger(count);
}

// A closed port, or one whose device has gone, leaves the pulled record as it was.
bool InputCountUntouched(THIComAsync &link)
{
    TData count = Text("untouched");
    link.getInputCount(count, 0);
    return ToString(count) == "untouched";
}

class ComAsyncTest : public SerialTest
{
  protected:
    // A link port open on a new pseudo-terminal linked as COM3, which `pty` then names.
    std::unique_ptr<THIComAsync> openLink()
    {
        pty = &linkPty(3);
        auto link = makeLink("COM3");
        Fire<&THIComAsync::doOpen>(*link);
        return link;
    }

    // The other side sends `bytes`; returns once the link counts them all as waiting.
    void receive(THIComAsync &link, const QByteArray &bytes)
    {
        ASSERT_TRUE(pty->write(bytes));
        EXPECT_TRUE(QTest::qWaitFor([&] { return InputCount(link) == bytes.size(); }, 10000));
    }

    Pty *pty = nullptr;
};

TEST_F(ComAsyncTest, OpenAndCloseFireTheirEventsInOrderOnce)
{
    linkPty(7);
    auto link = makeLink("Com1");
    rec.answers[EvPortAnswer] = Text("com7");
    link->dtPort = Recorder::answer(&rec, EvPortAnswer);

    Fire<&THIComAsync::doOpen>(*link);
    EXPECT_EQ(rec.order(), (std::vector<uint16_t>{EvBeforeOpen, EvOpened}));
    EXPECT_EQ(rec.texts(), (Texts{"", "7"}));

    rec.entries.clear();
    Fire<&THIComAsync::doOpen>(*link);
    EXPECT_TRUE(rec.entries.empty());

    Fire<&THIComAsync::doClose>(*link);
    EXPECT_EQ(rec.order(), (std::vector<uint16_t>{EvBeforeClose, EvCts, EvDsr, EvRlsd, EvClosed}));
    EXPECT_EQ(rec.texts(), (Texts{"", "0", "0", "0", ""}));

    rec.entries.clear();
    Fire<&THIComAsync::doClose>(*link);
    Fire<&THIComAsync::doSend>(*link, Text("RM\r\n"));
    Fire<&THIComAsync::doReadInput>(*link, Int(10));
    Fire<&THIComAsync::doPurgeInput>(*link);
    EXPECT_TRUE(rec.entries.empty());
}

TEST_F(ComAsyncTest, FailedOpenReportsZeroAndLeavesThePortClosed)
{
    linkPty(3);
    ports.link(9, ports.path() + "/nothing-here");
    for (const char *text : {"COM5", "COM9", "COM0", "x"}) {
        rec.entries.clear();
        auto link = makeLink(text);
        Fire<&THIComAsync::doOpen>(*link);
        EXPECT_EQ(rec.order(), (std::vector<uint16_t>{EvBeforeOpen, EvOpened})) << text;
        EXPECT_EQ(rec.texts(EvOpened), Texts{"0"}) << text;

        EXPECT_TRUE(InputCountUntouched(*link));
        Fire<&THIComAsync::doClose>(*link);
        EXPECT_EQ(rec.entries.size(), 2u) << text;
    }
}

TEST_F(ComAsyncTest, LineSettingsThatCannotBeAppliedFailTheOpen)
{
    linkPty(3);
    const struct
    {
        int32_t baud, parity, dataBits, stopBits;
        const char *opened;
    } cases[] = {
        {9600, 0, 3, 0, "3"}, {19200, 2, 0, 2, "3"}, {0, 0, 3, 0, "0"},    {-9600, 0, 3, 0, "0"},
        {9600, 5, 3, 0, "0"}, {9600, 0, 4, 0, "0"},  {9600, 0, 3, 3, "0"},
    };
    for (const auto &c : cases) {
        rec.entries.clear();
        auto link = makeLink("COM3");
        link->Baud = c.baud;
        link->Parity = c.parity;
        link->DataBits = c.dataBits;
        link->StopBits = c.stopBits;
        Fire<&THIComAsync::doOpen>(*link);
        EXPECT_EQ(rec.texts(EvOpened), Texts{c.opened})
            << c.baud << " " << c.parity << " " << c.dataBits << " " << c.stopBits;
    }
}

TEST_F(ComAsyncTest, APortHeldOpenIsRefusedToASecondOpener)
{
    // The same pseudo-terminal under one name, and under a second name.
    const struct
    {
        int holder;
        int second;
    } cases[] = {{3, 3}, {3, 4}};
    for (const auto &c : cases) {
        Pty &shared = linkPty(c.holder);
        ports.link(c.second, shared);
        auto holder = makeLink("COM" + QByteArray::number(c.holder));
        auto second = makeLink("COM" + QByteArray::number(c.second));
        Fire<&THIComAsync::doOpen>(*holder);
        rec.entries.clear();
        Fire<&THIComAsync::doOpen>(*second);
        EXPECT_EQ(rec.texts(EvOpened), Texts{"0"}) << c.holder << " " << c.second;

        Fire<&THIComAsync::doClose>(*holder);
        rec.entries.clear();
        Fire<&THIComAsync::doOpen>(*second);
        EXPECT_EQ(rec.texts(EvOpened), Texts{QByteArray::number(c.second)});
    }
}

TEST_F(ComAsyncTest, SentBytesArriveByteForByte)
{
    auto link = openLink();
    expectSendsArrive(*link, *pty);
}

TEST_F(ComAsyncTest, SendsWhileTheInputBufferIsFull)
{
    auto link = openLink();
    receive(*link, QByteArray(5000, 'x'));
    Fire<&THIComAsync::doSend>(*link, Text("RM\r\n"));
    EXPECT_EQ(rec.texts(EvSent), Texts{"4"});
    EXPECT_EQ(pty->read(4), "RM\r\n");
    Fire<&THIComAsync::doReadInput>(*link, Int(10000));
    EXPECT_EQ(rec.texts(EvReceived), Texts{QByteArray(5000, 'x')});
}

TEST_F(ComAsyncTest, ReceivedBytesComeBackThroughInputCountAndReadInput)
{
    auto link = openLink();
    EXPECT_EQ(InputCount(*link), 0);

    const QByteArray payloads[] = {"<S 21.5>", QByteArray(5, '\0'), AllByteValues()};
    for (const QByteArray &bytes : payloads) {
        rec.entries.clear();
        receive(*link, bytes);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !rec.texts(EvCharsArrived).empty(); }, 10000));

        Fire<&THIComAsync::doReadInput>(*link, Int(3));
        Fire<&THIComAsync::doReadInput>(*link, Int(0));
        EXPECT_EQ(InputCount(*link), bytes.size() - 3);
        Fire<&THIComAsync::doReadInput>(*link, Int(InputCount(*link) + 100));
        EXPECT_EQ(rec.texts(EvReceived), (Texts{bytes.left(3), "", bytes.mid(3)}));
        EXPECT_EQ(InputCount(*link), 0);
        const Texts arrivals = rec.texts(EvCharsArrived);
        ASSERT_FALSE(arrivals.empty());
        EXPECT_EQ(arrivals.back(), QByteArray::number(bytes.size()));
    }
}

TEST_F(ComAsyncTest, PurgeInputDiscardsWhatIsWaitingAndKeepsReceiving)
{
    auto link = openLink();
    // More than the input queue, so that reading has stopped on a full buffer before the purge.
    receive(*link, QByteArray(5000, 'x'));
    // Each turn of the event loop moves what the driver holds into the full buffer while there is room.
    for (int turn = 0; turn < 10; ++turn)
        QCoreApplication::processEvents();
    Fire<&THIComAsync::doPurgeInput>(*link);
    EXPECT_EQ(InputCount(*link), 0);

    rec.entries.clear();
    ASSERT_TRUE(pty->write("after"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !rec.texts(EvCharsArrived).empty(); }, 10000));
    Fire<&THIComAsync::doReadInput>(*link, Int(100));
    EXPECT_EQ(rec.texts(EvReceived), Texts{"after"});
}

TEST_F(ComAsyncTest, InputNearlyFullFiresOnceWhenEightyPercentIsWaiting)
{
    auto link = openLink();
    const auto arrived = [&](int total) {
        return QTest::qWaitFor(
            [&] {
                const Texts counts = rec.texts(EvCharsArrived);
                return !counts.empty() && counts.back() == QByteArray::number(total);
            },
            10000);
    };
    const auto nearlyFull = [&] { return rec.texts(EvNearlyFull).size(); };

    // 80 % of 4096 is 3276.8 bytes.
    const struct
    {
        QByteArray bytes;
        int waiting;
        size_t events;
    } steps[] = {{QByteArray(3276, 'a'), 3276, 0}, {"b", 3277, 1}, {"c", 3278, 1}};
    for (const auto &step : steps) {
        ASSERT_TRUE(pty->write(step.bytes));
        EXPECT_TRUE(arrived(step.waiting));
        EXPECT_EQ(nearlyFull(), step.events) << step.waiting;
    }

    // Read empty, it fires again; what is beyond the input queue waits in the driver and is not lost.
    Fire<&THIComAsync::doReadInput>(*link, Int(InputCount(*link)));
    QByteArray burst;
    for (int i = 0; i < 6000; ++i)
        burst.append(char('0' + i % 10));
    receive(*link, burst);
    EXPECT_EQ(nearlyFull(), 2u);
    rec.entries.clear();
    Fire<&THIComAsync::doReadInput>(*link, Int(InputCount(*link)));
    EXPECT_EQ(rec.texts(EvReceived), Texts{burst});
}

TEST_F(ComAsyncTest, VanishedDeviceFailsQuietlyAndReopensWhenBack)
{
    // The device goes with and without the event loop turning before the next Send.
    for (const bool loopTurns : {false, true}) {
        auto link = openLink();
        pty->closeMaster();
        if (loopTurns) QTest::qWait(50);

        rec.entries.clear();
        Fire<&THIComAsync::doSend>(*link, Text("RM\r\n"));
        Fire<&THIComAsync::doReadInput>(*link, Int(10));
        EXPECT_EQ(rec.texts(), (Texts{"0", ""})) << loopTurns;
        EXPECT_EQ(rec.order(), (std::vector<uint16_t>{EvSent, EvReceived}));
        // Let go of, so that it does not report its failure again at every turn of the event loop.
        EXPECT_FALSE(pty->slaveOpenElsewhere());
        EXPECT_TRUE(InputCountUntouched(*link));

        rec.entries.clear();
        Fire<&THIComAsync::doClose>(*link);
        EXPECT_EQ(rec.order(), (std::vector<uint16_t>{EvBeforeClose, EvCts, EvDsr, EvRlsd, EvClosed}));

        Pty &back = linkPty(3);
        rec.entries.clear();
        Fire<&THIComAsync::doOpen>(*link);
        EXPECT_EQ(rec.texts(EvOpened), Texts{"3"});
        Fire<&THIComAsync::doSend>(*link, Text("PT11\r\n"));
        EXPECT_EQ(rec.texts(EvSent), Texts{"6"});
        EXPECT_EQ(back.read(6), "PT11\r\n");
    }
}

// Pulled and plugged back twice while open: the port is opened again by itself, on a thread of its own,
// and the port it hands back both sends and receives on this one.
TEST_F(ComAsyncTest, APulledDeviceIsOpenedAgainByItselfAndWorksBothWays)
{
    auto link = openLink();
    link->ReopenInterval = 100;
    for (int round = 0; round < 2; ++round) {
        rec.entries.clear();
        pty->closeMaster();
        Fire<&THIComAsync::doSend>(*link, Text("PS LOST\r\n"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !rec.texts(EvDeviceLost).empty(); }, 10000)) << round;
        QTest::qWait(300); // attempts that find no device
        EXPECT_TRUE(rec.texts(EvDeviceBack).empty()) << round;
        pty = &linkPty(3);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !rec.texts(EvDeviceBack).empty(); }, 10000)) << round;
        EXPECT_EQ(rec.texts(EvDeviceBack), Texts{"3"}) << round;
        EXPECT_EQ(rec.texts(EvDeviceLost).size(), 1u) << round;

        rec.entries.clear();
        Fire<&THIComAsync::doSend>(*link, Text("PT11\r\n"));
        EXPECT_EQ(rec.texts(EvSent), Texts{"6"}) << round;
        EXPECT_EQ(pty->read(6), "PT11\r\n") << round;
        receive(*link, "<S21.5>");
        EXPECT_TRUE(QTest::qWaitFor([&] { return !rec.texts(EvCharsArrived).empty(); }, 10000)) << round;
        Fire<&THIComAsync::doReadInput>(*link, Int(100));
        EXPECT_EQ(rec.texts(EvReceived), Texts{"<S21.5>"}) << round;
    }
    rec.entries.clear();
    Fire<&THIComAsync::doClose>(*link);
    EXPECT_EQ(rec.texts(EvClosed).size(), 1u);
    EXPECT_FALSE(pty->slaveOpenElsewhere());
}

// Closed while its device is being looked for, at various moments of the attempts (before one, while one
// runs, after one ended): no attempt still under way may keep the device open.
TEST_F(ComAsyncTest, CloseDuringTheAttemptsLetsTheDeviceGo)
{
    auto link = openLink();
    link->ReopenInterval = 100;
    for (int waitMs : {0, 90, 100, 110, 150}) {
        rec.entries.clear();
        pty->closeMaster();
        Fire<&THIComAsync::doSend>(*link, Text("PS LOST\r\n"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !rec.texts(EvDeviceLost).empty(); }, 10000)) << waitMs;
        pty = &linkPty(3);
        QTest::qWait(waitMs);
        Fire<&THIComAsync::doClose>(*link);
        QTest::qWait(200);
        EXPECT_FALSE(pty->slaveOpenElsewhere()) << waitMs;
        Fire<&THIComAsync::doOpen>(*link);
        ASSERT_TRUE(pty->slaveOpenElsewhere()) << waitMs;
    }
}

} // namespace

namespace {

// Fills the pseudo-terminal's output until it takes no more, as a device whose flow stops.
bool FillOutput(const QString &slavePath)
{
    const int fd = ::open(slavePath.toLocal8Bit().constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return false;
    const QByteArray block(1024, 'x');
    qint64 total = 0;
    for (ssize_t n = 0; (n = ::write(fd, block.constData(), block.size())) > 0;)
        total += n;
    ::close(fd);
    return total > 0;
}

// A stalled port keeps the texts it could not write for their time-out only: once the other side reads
// again, the next text is the only one that comes out of the link.
TEST_F(ComAsyncTest, TheLastTextSentBeforeTheLinkEndsIsWrittenOut)
{
    // The program's reload command is handed over as the program ends: the link's end must not throw it
    // away with the output buffer. The bytes race the driver, so the case runs a number of times.
    for (int i = 0; i < 20; ++i) {
        auto link = openLink();
        Fire<&THIComAsync::doSend>(*link, Text("PS RADIO\r\n"));
        Fire<&THIComAsync::doSend>(*link, Text("RM\r\n"));
        link.reset();
        EXPECT_EQ(pty->read(14, 2000), "PS RADIO\r\nRM\r\n") << "round " << i;
    }
}

TEST_F(ComAsyncTest, TextsNotWrittenWithinTheirTimeOutAreDropped)
{
    auto link = openLink();
    link->WriteTotalConstant = 100;
    link->WriteTotalMultiplier = 0;
    ASSERT_TRUE(FillOutput(pty->slavePath()));
    rec.entries.clear();
    for (const char *stale : {"PS STALE\r\n", "RT STALE\r\n"})
        Fire<&THIComAsync::doSend>(*link, Text(stale));
    EXPECT_EQ(rec.texts(EvSent), (Texts{"10", "10"})) << "queued, not refused";
    QTest::qWait(600);
    // The other side reads again before any new text: nothing stale may follow what it held.
    QByteArray received;
    for (int i = 0; i < 30; ++i) {
        received += pty->readAvailable();
        QTest::qWait(10);
    }
    const QByteArray fresh("PS FRESH\r\n");
    Fire<&THIComAsync::doSend>(*link, Text(fresh));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            received += pty->readAvailable();
            return received.endsWith(fresh);
        },
        10000));
    EXPECT_FALSE(received.contains("STALE")) << "a stale text was sent late";
}

} // namespace
