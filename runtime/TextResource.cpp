// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/TextResource.h"

#include <QFile>

// The resources live in a static library: they are registered on first use.
static bool registerResources()
{
    Q_INIT_RESOURCE(resources);
    return true;
}

QByteArray LoadTextResource(const char *name)
{
    static const bool registered = registerResources();
    Q_UNUSED(registered);
    QFile file(QStringLiteral(":/text/") + QString::fromLatin1(name).toUpper());
    if (!file.open(QIODevice::ReadOnly)) return QByteArray();
    QByteArray bytes = file.readAll();
    const int nul = bytes.indexOf('\0');
    if (nul >= 0) bytes.truncate(nul);
    return bytes;
}
