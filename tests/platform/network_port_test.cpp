// SPDX-License-Identifier: GPL-3.0-or-later
// Network ports on real serial device servers on the loopback: ser2net in raw TCP mode and with RFC 2217 in
// front of a pseudo-terminal, and socat as a plain TCP server.
#include "platform/SerialDevice.h"
#include "support/DeviceServer.h"
#include "support/Pty.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int WaitMs = 15000;

// Starts opening `target` and waits for the outcome.
bool OpenAndWait(SerialDevice &device, const QString &target)
{
    QSignalSpy finished(&device, &SerialDevice::openFinished);
    device.startOpen(target, SerialSettings());
    return finished.wait(WaitMs) && finished.at(0).at(0).toBool();
}

// Waits until `count` bytes have come from the device and reads them.
QByteArray ReadFrom(SerialDevice &device, qint64 count)
{
    QByteArray bytes;
    (void)QTest::qWaitFor(
        [&] {
            bytes += device.read(count - bytes.size());
            return bytes.size() >= count;
        },
        WaitMs);
    return bytes;
}

// socat as a plain TCP server on the loopback that passes what it receives to its output.
class PlainServer
{
  public:
    PlainServer() : m_port(FreeLoopbackPort())
    {
        m_socat.start("socat", {"TCP-LISTEN:" + QString::number(m_port) + ",bind=127.0.0.1,reuseaddr", "-"});
        m_socat.waitForStarted(WaitMs);
        m_listening = QTest::qWaitFor([this] { return ListeningOnLoopback(m_port); }, WaitMs);
    }
    ~PlainServer()
    {
        m_socat.kill();
        m_socat.waitForFinished(WaitMs);
    }
    QString target() const { return "tcp://127.0.0.1:" + QString::number(m_port); }
    QByteArray read(qsizetype count)
    {
        QByteArray bytes;
        (void)QTest::qWaitFor(
            [&] {
                bytes += m_socat.readAllStandardOutput();
                return bytes.size() >= count;
            },
            WaitMs);
        return bytes;
    }
    void write(const QByteArray &bytes) { m_socat.write(bytes); }

    bool isListening() const { return m_listening; }

  private:
    quint16 m_port;
    QProcess m_socat;
    bool m_listening = false;
};

// A pseudo-terminal behind ser2net, and a port on it.
struct ServedDevice
{
    explicit ServedDevice(DeviceServer::Mode mode, const QByteArray &line = "9600n81")
        : server(mode, pty.slavePath(), line)
    {
    }
    // Starts the server and opens the port; false, with the reasons in the test's output, when either failed.
    bool open()
    {
        if (!server.start()) {
            ADD_FAILURE() << server.output().constData();
            return false;
        }
        const bool opened = OpenAndWait(device, server.target());
        if (!opened) ADD_FAILURE() << device.failure().text.constData();
        return opened;
    }

    Pty pty;
    DeviceServer server;
    SerialDevice device;
};

const QByteArray Text = QByteArray("RT=Morning show\r\n") + QByteArray("\xff\x00\xfe\xff", 4);

TEST(NetworkPort, RawTcpThroughSer2netCarriesBytesBothWays)
{
    ServedDevice served(DeviceServer::RawTcp);
    ASSERT_TRUE(served.open());
    Pty &pty = served.pty;
    SerialDevice &device = served.device;
    EXPECT_TRUE(device.isOpen());
    EXPECT_FALSE(device.isLost());

    EXPECT_EQ(device.queue(Text, 1000, 100, 4096), Text.size());
    EXPECT_EQ(pty.read(Text.size()), Text);
    ASSERT_TRUE(pty.write(Text));
    EXPECT_EQ(ReadFrom(device, Text.size()), Text);
    device.close();
}

TEST(NetworkPort, Rfc2217ThroughSer2netSetsTheLineAndCarriesEveryByte)
{
    // The server opens the device with other settings (and hardware flow control) than the port asks for.
    ServedDevice served(DeviceServer::Rfc2217, "19200e72,rtscts");
    ASSERT_TRUE(served.open());
    Pty &pty = served.pty;
    SerialDevice &device = served.device;

    // 9600 baud, 8 data bits, no parity, one stop bit, no hardware flow control.
    EXPECT_EQ(DeviceLine(pty.slavePath()), "9600n81");

    // 255 is the telnet command byte: it goes both ways as data.
    EXPECT_EQ(device.queue(Text, 1000, 100, 4096), Text.size());
    EXPECT_EQ(pty.read(Text.size()), Text);
    EXPECT_EQ(device.write(Text, 1000, 100), Text.size());
    EXPECT_EQ(pty.read(Text.size()), Text);
    ASSERT_TRUE(pty.write(Text));
    EXPECT_EQ(ReadFrom(device, Text.size()), Text);
    device.close();
}

TEST(NetworkPort, PlainTcpServer)
{
    PlainServer server;
    ASSERT_TRUE(server.isListening());
    SerialDevice device;
    ASSERT_TRUE(OpenAndWait(device, server.target())) << device.failure().text.constData();
    EXPECT_EQ(device.queue(Text, 1000, 100, 4096), Text.size());
    EXPECT_EQ(server.read(Text.size()), Text);
    server.write(Text);
    EXPECT_EQ(ReadFrom(device, Text.size()), Text);
    device.close();
}

TEST(NetworkPort, ServerStoppedAndStartedAgainIsLostThenBack)
{
    ServedDevice served(DeviceServer::RawTcp);
    ASSERT_TRUE(served.open());
    DeviceServer &server = served.server;
    SerialDevice &device = served.device;
    QSignalSpy lost(&device, &SerialDevice::lost);
    QSignalSpy back(&device, &SerialDevice::back);

    server.stop();
    ASSERT_TRUE(lost.wait(WaitMs));
    EXPECT_TRUE(device.isLost());
    EXPECT_TRUE(device.isOpen());
    EXPECT_EQ(device.failure().text, "The device server closed the connection");
    EXPECT_EQ(device.queue(Text, 1000, 100, 4096), 0);

    // An attempt while the server is away ends quietly, with the reason.
    device.reopen();
    const QByteArray refused = "Connection refused by 127.0.0.1:" + QByteArray::number(server.port());
    EXPECT_TRUE(QTest::qWaitFor([&] { return device.failure().text == refused; }, WaitMs));
    EXPECT_TRUE(device.isLost());
    EXPECT_EQ(lost.count(), 1);

    ASSERT_TRUE(server.start());
    device.reopen();
    ASSERT_TRUE(back.wait(WaitMs));
    EXPECT_FALSE(device.isLost());
    EXPECT_EQ(device.queue(Text, 1000, 100, 4096), Text.size());
    EXPECT_EQ(served.pty.read(Text.size()), Text);
    device.close();
}

// Waits up to 35 s: the server is stopped without closing anything (its system still acknowledges every
// packet), and only its missing answers to the com port probe tell.
TEST(NetworkPort, AServerThatStopsAnsweringIsFoundWithinHalfAMinute)
{
    ServedDevice served(DeviceServer::Rfc2217);
    ASSERT_TRUE(served.open());
    QSignalSpy lost(&served.device, &SerialDevice::lost);
    served.server.pause();
    EXPECT_TRUE(lost.wait(35000));
    EXPECT_EQ(served.device.failure().text,
              "The link to 127.0.0.1:" + QByteArray::number(served.server.port()) + " dropped: no answer");
    served.server.resume();
    served.device.close();
}

// This thread in a network namespace of its own, with nothing but a loopback that the test can take down
// (a link that drops every packet without a word, as a firewall or a dead line would), until it ends. Needs
// the right to make network namespaces (root).
class PrivateLoopback
{
  public:
    PrivateLoopback()
    {
        m_home = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
        if (m_home < 0) return;
        if (::unshare(CLONE_NEWNET) != 0 || !setUp(true)) {
            ::close(m_home);
            m_home = -1;
        }
    }
    ~PrivateLoopback()
    {
        if (m_home < 0) return;
        ::setns(m_home, CLONE_NEWNET);
        ::close(m_home);
    }
    bool isReady() const { return m_home >= 0; }
    bool setUp(bool up)
    {
        const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        ifreq request{};
        std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
        bool done = fd >= 0 && ::ioctl(fd, SIOCGIFFLAGS, &request) == 0;
        if (done) {
            request.ifr_flags = short(up ? request.ifr_flags | IFF_UP : request.ifr_flags & ~IFF_UP);
            done = ::ioctl(fd, SIOCSIFFLAGS, &request) == 0;
        }
        if (fd >= 0) ::close(fd);
        return done;
    }

  private:
    int m_home = -1;
};

// Waits up to 35 s: nothing closes the connection, packets just stop, and only TCP keepalive tells.
TEST(NetworkPort, ALinkThatDropsEverythingIsFoundWithinHalfAMinute)
{
    PrivateLoopback loopback;
    if (!loopback.isReady()) GTEST_SKIP() << "no network namespace of its own for this test (needs root)";
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    const QByteArray endpoint = "127.0.0.1:" + QByteArray::number(server.serverPort());
    SerialDevice device;
    ASSERT_TRUE(OpenAndWait(device, "tcp://" + endpoint));
    QSignalSpy lost(&device, &SerialDevice::lost);
    ASSERT_TRUE(loopback.setUp(false));
    EXPECT_TRUE(lost.wait(35000));
    EXPECT_EQ(device.failure().text, "The link to " + endpoint + " dropped: no answer");
    loopback.setUp(true);
    device.close();
}

TEST(NetworkPort, KeepaliveWatchesAnIdleConnection)
{
    PlainServer server;
    ASSERT_TRUE(server.isListening());
    SerialDevice device;
    ASSERT_TRUE(OpenAndWait(device, server.target()));
    // The system's socket table shows the keepalive timer of the connection: its first probe is at most
    // 10 s away.
    const double seconds = KeepaliveDueTo(quint16(server.target().section(':', -1).toUInt()));
    EXPECT_GT(seconds, 0.0);
    EXPECT_LE(seconds, 10.0);
    device.close();
}

TEST(NetworkPort, AStalledServerNeverHoldsTheCallerAndGetsTheCurrentTexts)
{
    // A server that takes the connection and then stops reading: the system's buffers fill up.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    SerialDevice device;
    ASSERT_TRUE(OpenAndWait(device, "tcp://127.0.0.1:" + QString::number(server.serverPort())));
    ASSERT_TRUE(server.hasPendingConnections() || server.waitForNewConnection(WaitMs));
    std::unique_ptr<QTcpSocket> peer(server.nextPendingConnection());
    peer->setReadBufferSize(1);

    // More than the system's buffers hold: the write times out and reports nothing written.
    const QByteArray first(32 * 1024 * 1024, 'a');
    EXPECT_EQ(device.write(first, 200, 0), 0);
    // A text queued behind it times out too and is dropped when the next one comes.
    const QByteArray stale(1000, 'b');
    const QByteArray current = "RT=current\r\n";
    EXPECT_EQ(device.queue(stale, 1, 0, 4096), stale.size());
    QTest::qWait(50);
    EXPECT_EQ(device.queue(current, 1000, 100, 4096), current.size());
    EXPECT_FALSE(device.isLost());

    peer->setReadBufferSize(0);
    QByteArray received;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            received += peer->readAll();
            return received.endsWith(current);
        },
        WaitMs));
    EXPECT_FALSE(received.contains('b')) << received.size() << " " << received.right(40).constData();
    device.close();
}

// A listening socket whose queue of connections waiting to be accepted is full: the system drops further
// connection requests without an answer, as a firewall would.
class FullListener
{
  public:
    FullListener()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), size);
        ::listen(m_fd, 0);
        ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &size);
        m_port = ntohs(address.sin_port);
        for (int i = 0; i < 3; ++i) {
            auto *filler = new QTcpSocket;
            filler->connectToHost(QHostAddress::LocalHost, m_port);
            m_fillers.push_back(filler);
        }
        QTest::qWait(200);
    }
    ~FullListener()
    {
        qDeleteAll(m_fillers);
        ::close(m_fd);
    }
    quint16 port() const { return m_port; }

  private:
    int m_fd = -1;
    quint16 m_port = 0;
    QList<QTcpSocket *> m_fillers;
};

struct FailureCase
{
    const char *what;
    QString target;
    QByteArray reason;
};

TEST(NetworkPort, FailureReasonsInTheOperatorsWords)
{
    const quint16 closed = FreeLoopbackPort();
    FullListener full;
    // A server that takes the connection and hangs up at once.
    QTcpServer hangUp;
    ASSERT_TRUE(hangUp.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&hangUp, &QTcpServer::newConnection, [&hangUp] {
        while (QTcpSocket *socket = hangUp.nextPendingConnection())
            socket->close();
    });
    const QString port = QString::number(hangUp.serverPort());
    const FailureCase cases[] = {
        {"nothing listens", "tcp://127.0.0.1:" + QString::number(closed),
         "Connection refused by 127.0.0.1:" + QByteArray::number(closed)},
        {"no such name", "tcp://encoder.invalid:4001", "Name not found: encoder.invalid"},
        {"no answer", "rfc2217://127.0.0.1:" + QString::number(full.port()),
         "No answer from 127.0.0.1:" + QByteArray::number(full.port()) + " within 5 s"},
        {"hung up before the line settings", "rfc2217://127.0.0.1:" + port,
         "The device server closed the connection"},
    };
    for (const FailureCase &c : cases) {
        SerialDevice device;
        EXPECT_FALSE(OpenAndWait(device, c.target)) << c.what;
        EXPECT_FALSE(device.isOpen()) << c.what;
        EXPECT_FALSE(device.isOpening()) << c.what;
        EXPECT_EQ(device.failure().text, c.reason) << c.what;
    }
}

TEST(NetworkPort, OneOpenerAtATimeAndNeverWaitedFor)
{
    PlainServer server;
    ASSERT_TRUE(server.isListening());
    SerialDevice first;
    ASSERT_TRUE(OpenAndWait(first, server.target()));
    SerialDevice second;
    EXPECT_FALSE(OpenAndWait(second, server.target()));
    EXPECT_EQ(second.failure().problem, SerialProblem::Busy);
    EXPECT_EQ(second.failure().text, "Port busy: another program holds " + server.target().toLatin1());

    // The waiting open of a device has no network form.
    first.close();
    EXPECT_FALSE(second.open(server.target(), SerialSettings()));
    EXPECT_FALSE(second.isOpen());
    EXPECT_FALSE(second.isOpening());
}

} // namespace
