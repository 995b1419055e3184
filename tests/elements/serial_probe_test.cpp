// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/SerialFixture.h"
#include "elements/hiCOM.h"

namespace {

using Texts = std::vector<QByteArray>;

class ComProbeTest : public SerialTest
{
  protected:
    // A probe whose PortNumber data input answers `number` and whose Sent goes to the recorder.
    std::unique_ptr<THICOM> makeProbe(int32_t number)
    {
        auto probe = std::make_unique<THICOM>();
        probe->onSent = Recorder::input(&rec, EvSent);
        probe->dtPortNumber = Recorder::answer(&rec, EvPortAnswer);
        rec.answers[EvPortAnswer] = Int(number);
        return probe;
    }

    // A probe open on a new pseudo-terminal linked as COM3, which `pty` then names.
    std::unique_ptr<THICOM> openProbe()
    {
        pty = &linkPty(3);
        auto probe = makeProbe(3);
        Fire<&THICOM::doOpen>(*probe);
        return probe;
    }

    void openAt(THICOM &probe, int32_t number)
    {
        rec.answers[EvPortAnswer] = Int(number);
        Fire<&THICOM::doOpen>(probe);
    }

    Pty *pty = nullptr;
};

TEST_F(ComProbeTest, ScanOpensExactlyTheLinkedPorts)
{
    for (int number : {0, 3, 7})
        linkPty(number);
    ports.link(9, ports.path() + "/nothing-here");
    auto probe = makeProbe(0);
    std::vector<int32_t> found;
    for (int32_t number = 0; number <= 25; ++number) {
        rec.entries.clear();
        openAt(*probe, number);
        Fire<&THICOM::doSend>(*probe, Text(""));
        Fire<&THICOM::doClose>(*probe);
        if (!rec.entries.empty()) {
            found.push_back(number);
            EXPECT_EQ(rec.texts(EvSent), Texts{"0"});
        }
    }
    EXPECT_EQ(found, (std::vector<int32_t>{3, 7}));
}

TEST_F(ComProbeTest, SendsOnlyWhileOpen)
{
    auto probe = makeProbe(3);
    Fire<&THICOM::doSend>(*probe, Text("RM\r\n"));
    EXPECT_TRUE(rec.entries.empty());
    probe = openProbe();
    Fire<&THICOM::doClose>(*probe);
    Fire<&THICOM::doSend>(*probe, Text("RM\r\n"));
    EXPECT_TRUE(rec.entries.empty());
}

TEST_F(ComProbeTest, SentBytesArriveByteForByte)
{
    auto probe = openProbe();
    expectSendsArrive(*probe, *pty);
}

TEST_F(ComProbeTest, OpenClosesThePortOpenBefore)
{
    linkPty(3);
    linkPty(7);
    auto probe = makeProbe(3);
    Fire<&THICOM::doOpen>(*probe);
    openAt(*probe, 7);

    auto link3 = makeLink("COM3");
    auto link7 = makeLink("COM7");
    Fire<&THIComAsync::doOpen>(*link3);
    Fire<&THIComAsync::doOpen>(*link7);
    EXPECT_EQ(rec.texts(EvOpened), (Texts{"3", "0"}));

    // And a port the link holds is refused to the probe.
    rec.entries.clear();
    openAt(*probe, 3);
    Fire<&THICOM::doSend>(*probe, Text(""));
    EXPECT_TRUE(rec.entries.empty());
}

TEST_F(ComProbeTest, VanishedDeviceReportsSentZero)
{
    auto probe = openProbe();
    pty->closeMaster();
    Fire<&THICOM::doSend>(*probe, Text("RM\r\n"));
    EXPECT_EQ(rec.texts(EvSent), Texts{"0"});

    Pty &back = linkPty(3);
    rec.entries.clear();
    Fire<&THICOM::doClose>(*probe);
    Fire<&THICOM::doOpen>(*probe);
    Fire<&THICOM::doSend>(*probe, Text("RM\r\n"));
    EXPECT_EQ(rec.texts(EvSent), Texts{"4"});
    EXPECT_EQ(back.read(4), "RM\r\n");
}

} // namespace
