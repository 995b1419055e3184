// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/VirtualPort.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The bytes a read or write could not move now are no failure: the other side is not there yet, or full.
bool WouldBlock(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

} // namespace

VirtualPort::VirtualPort() = default;

VirtualPort::~VirtualPort()
{
    close();
}

bool VirtualPort::failed(const QString &what)
{
    const int error = errno;
    close();
    m_error = QStringLiteral("%1: %2").arg(what, SystemReason(error));
    return false;
}

bool VirtualPort::open(const QString &linkPath)
{
    close();
    m_error.clear();
    m_master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0) return failed(QStringLiteral("no pseudo-terminal"));
    if (grantpt(m_master) != 0 || unlockpt(m_master) != 0)
        return failed(QStringLiteral("pseudo-terminal not usable"));
    if (fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK) != 0)
        return failed(QStringLiteral("pseudo-terminal not usable"));
    char name[128] = {};
    if (ptsname_r(m_master, name, sizeof name) != 0) return failed(QStringLiteral("pseudo-terminal unnamed"));
    m_path = QString::fromLocal8Bit(name);
    m_slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_slave < 0) return failed(m_path);
    termios raw{};
    if (tcgetattr(m_slave, &raw) != 0) return failed(m_path);
    cfmakeraw(&raw);
    if (tcsetattr(m_slave, TCSANOW, &raw) != 0) return failed(m_path);
    if (!makeLink(linkPath)) return false;
    m_notifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] {
        // Quiet until read() has taken all that waits: the turns of the listener read at their pace.
        m_notifier->setEnabled(false);
        if (m_readable) m_readable();
    });
    return true;
}

bool VirtualPort::makeLink(const QString &linkPath)
{
    const QByteArray link = QFile::encodeName(linkPath);
    struct stat held = {};
    if (lstat(link.constData(), &held) == 0) {
        if (!S_ISLNK(held.st_mode)) {
            close();
            m_error = QStringLiteral("%1 exists and is not a symbolic link: left as it is").arg(linkPath);
            return false;
        }
        if (unlink(link.constData()) != 0) return failed(linkPath);
    }
    if (symlink(QFile::encodeName(m_path).constData(), link.constData()) != 0) return failed(linkPath);
    m_linkPath = linkPath;
    return true;
}

void VirtualPort::close()
{
    m_notifier.reset();
    if (!m_linkPath.isEmpty() && QFile::symLinkTarget(m_linkPath) == m_path)
        unlink(QFile::encodeName(m_linkPath).constData());
    m_linkPath.clear();
    if (m_slave >= 0) ::close(m_slave);
    if (m_master >= 0) ::close(m_master);
    m_slave = m_master = -1;
    m_path.clear();
    m_tail.clear();
}

QByteArray VirtualPort::read(qsizetype max)
{
    if (m_master < 0) return {};
    QByteArray bytes(max, Qt::Uninitialized);
    const ssize_t got = ::read(m_master, bytes.data(), size_t(max));
    if (got > 0) {
        bytes.truncate(got);
        return bytes;
    }
    // Nothing waits (or the terminal failed: then the notifier says so again, and read() finds it again).
    if (got < 0 && !WouldBlock(errno)) m_error = m_path + QStringLiteral(": ") + SystemReason(errno);
    m_notifier->setEnabled(true);
    return {};
}

qsizetype VirtualPort::writeSome(QByteArrayView bytes)
{
    const ssize_t written = ::write(m_master, bytes.data(), size_t(bytes.size()));
    if (written >= 0) return written;
    if (!WouldBlock(errno)) m_error = m_path + QStringLiteral(": ") + SystemReason(errno);
    return 0;
}

bool VirtualPort::write(QByteArrayView bytes)
{
    if (m_master < 0) return false;
    if (!m_tail.isEmpty()) {
        m_tail.remove(0, writeSome(m_tail));
        if (!m_tail.isEmpty()) return false;
    }
    const qsizetype written = writeSome(bytes);
    if (written == 0 && !bytes.isEmpty()) return false;
    m_tail = bytes.sliced(written).toByteArray();
    return true;
}
