// SPDX-License-Identifier: GPL-3.0-or-later
// The link port and the probe port on ports mapped to a serial device server (ser2net on the loopback in
// front of a pseudo-terminal): the link's open that never holds the caller, its failure in words, the
// server away and back; the probe that lists such a port without connecting to it.
#include "elements/SerialFixture.h"
#include "elements/hiCOM.h"
#include "platform/PortMap.h"
#include "support/DeviceServer.h"

namespace {

using Texts = std::vector<QByteArray>;

// The port map for one test.
struct MappedPorts
{
    explicit MappedPorts(const QMap<int, QString> &map) { SetPortMap(map); }
    ~MappedPorts() { SetPortMap({}); }
};

class NetworkLinkTest : public SerialTest
{
  protected:
    // ser2net in front of a new pseudo-terminal, started.
    DeviceServer &serve()
    {
        pty = &linkPty(20);
        server = std::make_unique<DeviceServer>(DeviceServer::RawTcp, pty->slavePath());
        EXPECT_TRUE(server->start()) << server->output().constData();
        return *server;
    }
    bool openedSoon()
    {
        return QTest::qWaitFor([&] { return !rec.texts(EvOpened).empty(); }, 10000);
    }
    QByteArray portProblem(THIComAsync &link) { return ToString(Ask<&THIComAsync::getPortProblem>(link)); }

    Pty *pty = nullptr;
    std::unique_ptr<DeviceServer> server;
};

} // namespace

TEST_F(NetworkLinkTest, TheOpenGoesOnInTheBackgroundAndTheLinkCarriesTheTexts)
{
    serve();
    MappedPorts map({{7, server->target()}});
    auto link = makeLink("COM7");
    Fire<&THIComAsync::doOpen>(*link);
    EXPECT_EQ(rec.order(), (std::vector<uint16_t>{EvBeforeOpen, EvOpening}));
    EXPECT_EQ(rec.texts(EvOpening), Texts{"7"});
    // Asked again while it goes on: nothing more.
    Fire<&THIComAsync::doOpen>(*link);
    EXPECT_EQ(rec.entries.size(), 2u);
    ASSERT_TRUE(openedSoon());
    EXPECT_EQ(rec.texts(EvOpened), Texts{"7"});

    rec.entries.clear();
    Fire<&THIComAsync::doSend>(*link, Text("PT11\r\n"));
    EXPECT_EQ(rec.texts(EvSent), Texts{"6"});
    EXPECT_EQ(pty->read(6), "PT11\r\n");
    Fire<&THIComAsync::doClose>(*link);
    EXPECT_EQ(rec.texts(EvClosed).size(), 1u);
}

TEST_F(NetworkLinkTest, AFailedOpenIsZeroWithTheReasonAndAClosedOpenTellsNothing)
{
    const quint16 closed = FreeLoopbackPort();
    MappedPorts map({{8, "tcp://127.0.0.1:" + QString::number(closed)}});
    auto link = makeLink("COM8");
    Fire<&THIComAsync::doOpen>(*link);
    ASSERT_TRUE(openedSoon());
    EXPECT_EQ(rec.order(), (std::vector<uint16_t>{EvBeforeOpen, EvOpening, EvOpened}));
    EXPECT_EQ(rec.texts(EvOpened), Texts{"0"});
    EXPECT_EQ(portProblem(*link), "Connection refused by 127.0.0.1:" + QByteArray::number(closed));
    EXPECT_EQ(ToInteger(Ask<&THIComAsync::getPortMissing>(*link)), 0);

    // Closed while it goes on: cancelled, no event.
    rec.entries.clear();
    Fire<&THIComAsync::doOpen>(*link);
    Fire<&THIComAsync::doClose>(*link);
    QTest::qWait(200);
    EXPECT_EQ(rec.order(), (std::vector<uint16_t>{EvBeforeOpen, EvOpening}));
}

TEST_F(NetworkLinkTest, TheServerAwayIsALostLinkWithItsReasonAndItsReturnIsTheDevicesBack)
{
    DeviceServer &served = serve();
    MappedPorts map({{7, served.target()}});
    auto link = makeLink("COM7");
    link->ReopenInterval = 100;
    Fire<&THIComAsync::doOpen>(*link);
    ASSERT_TRUE(openedSoon());
    ASSERT_EQ(rec.texts(EvOpened), Texts{"7"});

    rec.entries.clear();
    served.stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rec.texts(EvDeviceLost).empty(); }, 10000));
    EXPECT_EQ(rec.texts(EvDeviceLost), Texts{"The device server closed the connection"});
    ASSERT_TRUE(served.start()) << served.output().constData();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rec.texts(EvDeviceBack).empty(); }, 10000));
    EXPECT_EQ(rec.texts(EvDeviceBack), Texts{"7"});
    EXPECT_EQ(rec.texts(EvDeviceLost).size(), 1u);
    Fire<&THIComAsync::doSend>(*link, Text("PT11\r\n"));
    EXPECT_EQ(pty->read(6), "PT11\r\n");
    Fire<&THIComAsync::doClose>(*link);
}

TEST_F(NetworkLinkTest, TheScanListsAMappedNetworkPortWithoutConnectingToIt)
{
    linkPty(3);
    // Nothing listens there: the port is listed all the same, for the link to connect to.
    MappedPorts map(
        {{5, "tcp://127.0.0.1:" + QString::number(FreeLoopbackPort())}, {6, "rfc2217://[::1]:1"}});
    auto probe = std::make_unique<THICOM>();
    probe->onSent = Recorder::input(&rec, EvSent);
    probe->dtPortNumber = Recorder::answer(&rec, EvPortAnswer);
    std::vector<int32_t> found;
    for (int32_t number = 0; number <= LastScannedPort; ++number) {
        rec.entries.clear();
        rec.answers[EvPortAnswer] = Int(number);
        Fire<&THICOM::doOpen>(*probe);
        Fire<&THICOM::doSend>(*probe, Text(""));
        Fire<&THICOM::doClose>(*probe);
        if (!rec.entries.empty()) {
            found.push_back(number);
            EXPECT_EQ(rec.texts(EvSent), Texts{"0"});
        }
    }
    EXPECT_EQ(found, (std::vector<int32_t>{3, 5, 6}));
    // Closed, it sends nothing.
    rec.entries.clear();
    Fire<&THICOM::doSend>(*probe, Text("RM\r\n"));
    EXPECT_TRUE(rec.entries.empty());
}
