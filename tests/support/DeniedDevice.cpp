// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/DeniedDevice.h"

#include "platform/DeviceAccess.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

QString DeniedDevicePath(QString &whyNot)
{
    const char *const path = "/proc/sys/kernel/version";
    const int fd = ::open(path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        whyNot = QStringLiteral("%1 opens for writing here").arg(QLatin1String(path));
        return QString();
    }
    if (errno != EACCES) {
        whyNot = QStringLiteral("%1 answers \"%2\", not \"permission denied\"")
                     .arg(QLatin1String(path), QString::fromLocal8Bit(std::strerror(errno)));
        return QString();
    }
    return QLatin1String(path);
}

QByteArray DeniedDeviceHint(const QString &denied)
{
    DeviceAccess access;
    return ReadDeviceAccess(denied, access) ? PermissionHint(access) : QByteArray();
}
