// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LocalSlot.h"

#include "platform/Codepage.h"

#include <QStandardPaths>
#include <unistd.h>

QString LocalSlotPath(const QByteArray &slotName)
{
    // The runtime folder is $XDG_RUNTIME_DIR, or a folder of mode 0700 that Qt makes under the
    // temporary folder; Qt checks that it belongs to this user and gives nothing when it does not.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) return QString();
    const QByteArray override = qgetenv("QUIVEN_SLOT_NAME");
    const QByteArray name = override.isEmpty() ? slotName : override;
    return folder + u'/' + FromCp1251(name) + u'-' + QString::number(::getuid());
}

QString LocalSlotLockPath(const QString &slotPath)
{
    return slotPath + QStringLiteral(".lock");
}
