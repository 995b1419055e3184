// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Pty.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <climits>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Waits in short slices so that the program's side, when it runs in this process, keeps being served.
bool waitFor(int fd, short events, const QDeadlineTimer &deadline)
{
    while (!deadline.hasExpired()) {
        pollfd entry{fd, events, 0};
        const int slice = int(qMin<qint64>(10, qMax<qint64>(0, deadline.remainingTime())));
        if (::poll(&entry, 1, slice) > 0) return (entry.revents & events) != 0;
        QCoreApplication::processEvents();
    }
    return false;
}

void makeRaw(int fd)
{
    termios modes{};
    if (::tcgetattr(fd, &modes) == 0) {
        ::cfmakeraw(&modes);
        ::tcsetattr(fd, TCSANOW, &modes);
    }
}

} // namespace

Pty::Pty()
{
    char name[PATH_MAX] = {};
    if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
        m_master = m_slave = -1;
        return;
    }
    // Not handed down to a program a test starts: it would hold the device through them.
    ::fcntl(m_master, F_SETFD, FD_CLOEXEC);
    ::fcntl(m_slave, F_SETFD, FD_CLOEXEC);
    makeRaw(m_slave);
    makeRaw(m_master);
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_slavePath = QString::fromLocal8Bit(name);
}

Pty::~Pty()
{
    closeMaster();
    if (m_slave >= 0) ::close(m_slave);
}

bool Pty::write(const QByteArray &bytes, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    qsizetype done = 0;
    while (m_master >= 0 && done < bytes.size()) {
        const ssize_t n = ::write(m_master, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0)
            done += n;
        else if (!waitFor(m_master, POLLOUT, deadline))
            return false;
    }
    return done == bytes.size();
}

QByteArray Pty::read(qsizetype count, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QByteArray bytes = readAvailable();
    while (m_master >= 0 && bytes.size() < count && waitFor(m_master, POLLIN, deadline))
        bytes += readAvailable();
    return bytes;
}

QByteArray Pty::readAvailable()
{
    QByteArray bytes;
    char chunk[4096];
    ssize_t n = 0;
    while (m_master >= 0 && (n = ::read(m_master, chunk, sizeof chunk)) > 0)
        bytes.append(chunk, n);
    return bytes;
}

void Pty::closeMaster()
{
    if (m_master >= 0) ::close(m_master);
    m_master = -1;
}

bool Pty::slaveOpenElsewhere() const
{
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString &fd : fds.entryList(QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = QFile::symLinkTarget(fds.filePath(fd));
        const bool slave = target == m_slavePath || target == m_slavePath + QStringLiteral(" (deleted)");
        if (slave && fd.toInt() != m_slave) return true;
    }
    return false;
}

PortDir::PortDir()
    : m_previous(qgetenv("QUIVEN_PORT_DIR")), m_hadPrevious(qEnvironmentVariableIsSet("QUIVEN_PORT_DIR"))
{
    qputenv("QUIVEN_PORT_DIR", QFile::encodeName(m_dir.path()));
}

PortDir::~PortDir()
{
    if (m_hadPrevious)
        qputenv("QUIVEN_PORT_DIR", m_previous);
    else
        qunsetenv("QUIVEN_PORT_DIR");
}

bool PortDir::link(int number, const QString &target)
{
    const QString name = QDir(m_dir.path()).filePath(QStringLiteral("COM") + QString::number(number));
    QFile::remove(name);
    return QFile::link(target, name);
}
