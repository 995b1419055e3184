// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PortIdentity.h"

#include "platform/PortMap.h"
#include "shared/Codepage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// At most this many links of the stable-link folder are looked at.
constexpr int MaxByIdLinks = 256;
// Levels above a tty's device where its USB device is looked for (an interface, then the device).
constexpr int MaxUsbLevels = 4;
// Bytes of a device information file read at most.
constexpr qint64 MaxAttributeSize = 128;

QString folderFrom(const char *variable, const char *fallback)
{
    const QString folder = qEnvironmentVariable(variable);
    return folder.isEmpty() ? QString::fromLatin1(fallback) : folder;
}

// One line of a device information file, printable ASCII only ("" when missing).
QString attribute(const QDir &device, const char *name)
{
    QFile file(device.filePath(QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly)) return QString();
    const QByteArray text = file.read(MaxAttributeSize).trimmed();
    QString kept;
    for (const char c : text)
        if (c > ' ' && c < 127) kept += QLatin1Char(c);
    return kept;
}

// "vvvv:pppp:serial" of the USB device a tty named `name` belongs to.
QString usbIdentity(const QString &name)
{
    const QString sysfs = folderFrom("QUIVEN_SYSFS_DIR", "/sys");
    const QString start = QFileInfo(sysfs + QStringLiteral("/class/tty/") + name + QStringLiteral("/device"))
                              .canonicalFilePath();
    if (start.isEmpty()) return QString();
    QDir dir(start);
    for (int level = 0; level < MaxUsbLevels; ++level) {
        const QString vendor = attribute(dir, "idVendor");
        if (!vendor.isEmpty()) {
            QStringList parts{vendor, attribute(dir, "idProduct")};
            const QString serial = attribute(dir, "serial");
            if (!serial.isEmpty()) parts << serial;
            return parts.join(QLatin1Char(':'));
        }
        if (!dir.cdUp()) break;
    }
    return QString();
}

QMap<int, QString> &remembered()
{
    static QMap<int, QString> identities;
    return identities;
}

QByteArray portLabel(int number)
{
    return "COM" + QByteArray::number(number);
}

} // namespace

QString ByIdFolder()
{
    return folderFrom("QUIVEN_BY_ID_DIR", "/dev/serial/by-id");
}

QList<ByIdLink> ByIdLinks()
{
    QList<ByIdLink> links;
    const QFileInfoList entries =
        QDir(ByIdFolder()).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (links.size() == MaxByIdLinks) break;
        const QString device = entry.canonicalFilePath();
        if (entry.isSymLink() && !device.isEmpty()) links.append(ByIdLink{entry.absoluteFilePath(), device});
    }
    return links;
}

QString DeviceIdentity(const QString &path)
{
    const QString device = QFileInfo(path).canonicalFilePath();
    if (device.isEmpty()) return QString();
    for (const ByIdLink &link : ByIdLinks())
        if (link.device == device) return QFileInfo(link.path).fileName();
    return usbIdentity(QFileInfo(device).fileName());
}

QString PortIdentity(int number)
{
    const QString path = PortDevicePath(number);
    return path.isEmpty() ? QString() : DeviceIdentity(path);
}

void SetRememberedIdentities(const QMap<int, QString> &identities)
{
    remembered() = identities;
}

const QMap<int, QString> &RememberedIdentities()
{
    return remembered();
}

bool RememberPortIdentity(int number)
{
    const QString identity = PortIdentity(number);
    if (identity.isEmpty() || remembered().value(number) == identity) return false;
    remembered().insert(number, identity);
    return true;
}

bool ForgetPortIdentity(int number)
{
    return remembered().remove(number) > 0;
}

QByteArray PortIdentityRefusal(int number)
{
    const QString expected = remembered().value(number);
    if (expected.isEmpty()) return QByteArray();
    const QString found = PortIdentity(number);
    if (found.isEmpty() || found == expected) return QByteArray();
    return portLabel(number) + " is now " + ToCp1251(found) + ", not " + ToCp1251(expected) +
           " as before: not connected";
}
