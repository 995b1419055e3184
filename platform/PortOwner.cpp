// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PortOwner.h"

#include "platform/PortTarget.h"
#include "shared/Codepage.h"
#include "shared/LocalSlot.h"
#include "shared/Profile.h"
#include "shared/ProfileName.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <cerrno>
#include <cstring>
#include <optional>

namespace {

// The longest name kept readable in the lock file's name; a longer one is given by its hash.
constexpr int MaxReadableKey = 160;

// Where `target` leads: the device behind its links, or HOST:PORT (a host name in any case is one host).
QString ownerKey(const QString &target)
{
    const PortTarget parsed = ParsePortTarget(target);
    if (parsed.isNetwork()) return parsed.endpoint().toLower();
    if (parsed.kind != PortKind::Device) return QString();
    return QFileInfo(parsed.path).canonicalFilePath();
}

// The profile written into the lock file at `path` by its holder; none when it is not whole (being written,
// or written by something else).
std::optional<QString> holderOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray content = file.read(qint64(ProfileName::MaxLength) + 2);
    if (!content.endsWith('\n')) return std::nullopt;
    const QByteArray name = content.chopped(1);
    if (!name.isEmpty() && !ProfileName::IsValid(name.constData())) return std::nullopt;
    return QString::fromLatin1(name);
}

// The refusal for `port` when the holder of the lock at `path` is another profile; empty otherwise.
QByteArray otherProfileRefusal(const QString &path, const QByteArray &port)
{
    const std::optional<QString> holder = holderOf(path);
    if (!holder || *holder == CurrentProfile()) return QByteArray();
    return port + " is in use by " +
           (holder->isEmpty() ? QByteArray("the default profile") : "profile " + holder->toLatin1());
}

} // namespace

QString PortOwnerLockPath(const QString &target)
{
    const QString key = ownerKey(target);
    if (key.isEmpty()) return QString();
    QByteArray name = QUrl::toPercentEncoding(key);
    if (name.size() > MaxReadableKey)
        name = QCryptographicHash::hash(name, QCryptographicHash::Sha256).toHex();
    const QString folder = UserRuntimeFolder();
    return (folder.isEmpty() ? QDir::tempPath() : folder) + QStringLiteral("/quiven-port-") +
           QString::fromLatin1(name) + QStringLiteral(".lock");
}

QByteArray PortOwnerRefusal(const QString &target, const QByteArray &port)
{
    const QString path = PortOwnerLockPath(target);
    if (path.isEmpty() || !FileLock::isHeld(path)) return QByteArray();
    return otherProfileRefusal(path, port);
}

bool PortOwner::claim(const QString &target, const QByteArray &port, SerialDiagnosis &failure)
{
    const QString path = PortOwnerLockPath(target);
    if (m_lock.held() && path == m_path) return true;
    release();
    if (path.isEmpty()) return true;
    const QByteArray shown = ToCp1251(target);
    switch (m_lock.tryAcquire(path)) {
    case FileLock::Acquired:
        break;
    case FileLock::Busy: {
        const QByteArray refusal = otherProfileRefusal(path, port);
        failure = SerialDiagnosis{SerialProblem::Busy,
                                  refusal.isEmpty() ? "Port busy: another program holds " + shown : refusal};
        return false;
    }
    case FileLock::Unavailable:
        failure = SerialDiagnosis{SerialProblem::Other, shown + ": " + QByteArray(std::strerror(errno))};
        return false;
    }
    m_path = path;
    if (!m_lock.write(CurrentProfile().toLatin1() + '\n')) {
        failure = SerialDiagnosis{SerialProblem::Other, shown + ": " + QByteArray(std::strerror(errno))};
        release();
        return false;
    }
    return true;
}

void PortOwner::release()
{
    m_lock.release();
    m_path.clear();
}
