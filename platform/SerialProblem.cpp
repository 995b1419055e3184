// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SerialProblem.h"

#include "platform/DeviceAccess.h"
#include "platform/PortMap.h"
#include "platform/PortOwner.h"
#include "shared/Codepage.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

SerialDiagnosis diagnosis(SerialProblem problem, const QByteArray &text)
{
    return SerialDiagnosis{problem, text};
}

// What a plain open of `path` answers: 0 when it opened.
int openError(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno;
    ::close(fd);
    return 0;
}

// "Permission denied" for `device`, shown as `shown`, with what to do about it on the next line.
SerialDiagnosis refused(const QByteArray &shown, const QString &device)
{
    QByteArray text = "Permission denied: " + shown;
    DeviceAccess access;
    if (ReadDeviceAccess(device, access)) text += "\r\n" + PermissionHint(access);
    return diagnosis(SerialProblem::Permission, text);
}

} // namespace

SerialDiagnosis DiagnoseSerialPort(int number)
{
    const QString path = PortDevicePath(number);
    if (path.isEmpty()) return diagnosis(SerialProblem::NoDevice, "No device path for this port number.");
    const QByteArray shown = ToCp1251(path);
    const QString device = QFileInfo(path).canonicalFilePath();
    if (device.isEmpty()) return diagnosis(SerialProblem::Missing, "No such device: " + shown);
    switch (const int error = openError(device)) {
    case 0:
    case EBUSY: {
        const QByteArray owner = PortOwnerRefusal(path, "COM " + QByteArray::number(number));
        return diagnosis(SerialProblem::Busy,
                         owner.isEmpty() ? "Port busy: another program holds " + shown : owner);
    }
    case EACCES:
    case EPERM:
        return refused(shown, device);
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return diagnosis(SerialProblem::Missing, "No such device: " + shown);
    default:
        return diagnosis(SerialProblem::Other, shown + ": " + QByteArray(std::strerror(error)));
    }
}

QByteArray PortRefusalReason(int number)
{
    const QString path = PortDevicePath(number);
    if (path.isEmpty()) return QByteArray();
    const QString device = QFileInfo(path).canonicalFilePath();
    if (device.isEmpty() || MayOpenDevice(device)) return QByteArray();
    return refused(ToCp1251(path), device).text;
}

PortRefusal LastRefusedPort()
{
    for (int number = LastScannedPort; number > 0; --number) {
        QByteArray reason = PortRefusalReason(number);
        if (!reason.isEmpty()) return PortRefusal{number, std::move(reason)};
    }
    return PortRefusal{};
}
