// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/PathText.h"

#include "shared/Codepage.h"

#include <QByteArrayView>
#include <QFile>

QString PathFromBytes(const QByteArray &bytes)
{
    if (QByteArrayView(bytes).isValidUtf8()) return QFile::decodeName(bytes);
    return FromCp1251(bytes);
}

QByteArray PathToBytes(const QString &path)
{
    return QFile::encodeName(path);
}
