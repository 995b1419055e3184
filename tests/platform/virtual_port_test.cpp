// SPDX-License-Identifier: GPL-3.0-or-later
// The virtual serial port with a real pseudo-terminal: its link, and the ASCII listener reading it as a
// playout would use it (open the link's target, raw, write lines, read answers; close and open again; never
// read the answers).
#include "platform/AsciiListener.h"
#include "platform/VirtualPort.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

using AsciiCommands::AnswerLine;

// A bound for what must happen, never a measure: only a broken port waits this long.
constexpr int WaitMs = 10000;

// Turns the event loop without the pauses of QTest::qWaitFor until `done` or WaitMs have passed: the
// listener takes a few lines a turn, and a test here sends tens of thousands.
template <typename Done> bool Pump(Done done)
{
    QDeadlineTimer deadline(WaitMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

// The playout's end: the link's target opened as a serial port is, raw and not blocking.
class PlayoutPort
{
  public:
    explicit PlayoutPort(const QString &path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK))
    {
        termios raw{};
        if (m_fd >= 0 && tcgetattr(m_fd, &raw) == 0) {
            cfmakeraw(&raw);
            tcsetattr(m_fd, TCSANOW, &raw);
        }
    }
    ~PlayoutPort()
    {
        if (m_fd >= 0) ::close(m_fd);
    }
    bool isOpen() const { return m_fd >= 0; }
    // Writes all of `bytes`, letting the event loop turn while the terminal is full.
    bool write(QByteArray bytes)
    {
        return Pump([&] {
            const ssize_t written = ::write(m_fd, bytes.constData(), size_t(bytes.size()));
            if (written > 0) bytes.remove(0, written);
            return bytes.isEmpty();
        });
    }
    QByteArray read(qsizetype count)
    {
        QByteArray got;
        // What came by then is what the caller compares.
        (void)Pump([&] {
            char buffer[256];
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n > 0) got.append(buffer, n);
            return got.size() >= count;
        });
        return got;
    }
    // What waits to be read now.
    QByteArray drain()
    {
        QByteArray got;
        char buffer[4096];
        for (ssize_t n; (n = ::read(m_fd, buffer, sizeof buffer)) > 0;)
            got.append(buffer, n);
        return got;
    }
    void dropUnread() { tcflush(m_fd, TCIFLUSH); }

  private:
    int m_fd;
};

TEST(VirtualPort, LinkIsMadeReplacedAndRemoved)
{
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("quiven-automation"));
    // An older link (an ended run's) is replaced.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), link));
    QString device;
    {
        VirtualPort port;
        ASSERT_TRUE(port.open(link)) << port.error().toStdString();
        device = port.path();
        EXPECT_TRUE(device.startsWith(QStringLiteral("/dev/pts/"))) << device.toStdString();
        EXPECT_EQ(port.linkPath(), link);
        EXPECT_EQ(QFile::symLinkTarget(link), device);
    }
    EXPECT_FALSE(QFileInfo(link).isSymLink());

    // Anything else at the path is left alone, and the port not opened.
    QFile other(link);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("mine");
    other.close();
    VirtualPort port;
    EXPECT_FALSE(port.open(link));
    EXPECT_TRUE(port.error().contains(QStringLiteral("not a symbolic link"))) << port.error().toStdString();
    EXPECT_FALSE(port.isOpen());
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    EXPECT_EQ(other.readAll(), "mine");
}

class VirtualPortListenerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(listener.openVirtualPort(link)) << listener.error().toStdString();
        ASSERT_EQ(QFile::symLinkTarget(link), listener.virtualPortPath());
    }

    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("quiven-automation"));
    std::vector<AsciiListener::Command> handled;
    std::vector<QByteArray> logged;
    qint64 nowMs = 0;
    RefusalLog log{"Automation refused", [this](const QByteArray &line) { logged.push_back(line); },
                   [this] { return nowMs; }};
    AsciiListener listener{[this](const AsciiListener::Command &command) {
                               handled.push_back(command);
                               return AnswerLine(command.parsed.answer);
                           },
                           log};
};

TEST_F(VirtualPortListenerTest, LinesAreAnsweredOnItAndItOutlivesThePlayoutClosingIt)
{
    for (int opening = 1; opening <= 3; ++opening) {
        PlayoutPort playout(link);
        ASSERT_TRUE(playout.isOpen()) << "opening " << opening;
        playout.dropUnread();
        handled.clear();
        ASSERT_TRUE(playout.write("TEXT=Artist - Title\r\nVOLUME=3\r\nPTY=4"));
        EXPECT_EQ(playout.read(6), "+\r\n!\r\n") << "opening " << opening;
        ASSERT_EQ(handled.size(), 1u);
        EXPECT_EQ(handled[0].line, "TEXT=Artist - Title");
        EXPECT_EQ(handled[0].sender.transport, AsciiListener::Transport::VirtualPort);
        EXPECT_EQ(handled[0].sender.text(), QStringLiteral("virtual port"));
        // The line the playout left unended when it closed is ended by its next opening's first bytes.
        ASSERT_TRUE(playout.write("\r\n"));
        EXPECT_EQ(playout.read(3), "+\r\n");
    }
    // Local, so not one of the TCP clients, and never closed for idleness.
    EXPECT_EQ(listener.clientCount(), 0);
}

TEST_F(VirtualPortListenerTest, AnswersThePlayoutNeverReadsAreDroppedAndReadingGoesOn)
{
    PlayoutPort playout(link);
    ASSERT_TRUE(playout.isOpen());
    // Far more answers than a terminal holds.
    constexpr int Lines = 40000;
    ASSERT_TRUE(playout.write(QByteArray("MS=1\r\n").repeated(Lines)));
    ASSERT_TRUE(Pump([&] { return handled.size() == size_t(Lines); })) << handled.size();
    EXPECT_TRUE(std::any_of(logged.begin(), logged.end(),
                            [](const QByteArray &line) { return line.contains("reads no answers"); }));
    // What reached it are answers in order, the last perhaps in part: its end goes with the next answer.
    QByteArray answers = playout.drain();
    EXPECT_GT(answers.size(), 0);
    ASSERT_TRUE(playout.write("PTY=1\r\n"));
    answers += playout.read(3 - answers.size() % 3 + 3);
    EXPECT_EQ(answers.size() % 3, 0);
    EXPECT_EQ(answers, QByteArray("+\r\n").repeated(answers.size() / 3));
}

TEST_F(VirtualPortListenerTest, TheLinkGoesWithTheListener)
{
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    auto other =
        std::make_unique<AsciiListener>([](const AsciiListener::Command &) { return QByteArray(); }, log);
    const QString otherLink = dir.filePath(QStringLiteral("other"));
    ASSERT_TRUE(other->openVirtualPort(otherLink));
    other.reset();
    EXPECT_FALSE(QFileInfo(otherLink).isSymLink());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

} // namespace
