#include "runtime/TextResource.h"

#include <QFile>

QByteArray LoadTextResource(const char *name)
{
    QFile file(QStringLiteral(":/text/") + QString::fromLatin1(name).toUpper());
    if (!file.open(QIODevice::ReadOnly)) return QByteArray();
    QByteArray bytes = file.readAll();
    const int nul = bytes.indexOf('\0');
    if (nul >= 0) bytes.truncate(nul);
    return bytes;
}
