// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/Pictures.h"

#include "shared/Codepage.h"

QPixmap LoadPicture(const QByteArray &name)
{
    if (name.isEmpty()) return QPixmap();
    QPixmap picture(FromCp1251(name));
    if (picture.isNull()) picture.load(QStringLiteral(":/pictures/%1.png").arg(FromCp1251(name)));
    return picture;
}

QPixmap PictureFromData(const TData &data)
{
    switch (KindOf(data)) {
    case KindBitmap:
        return data.ref ? *static_cast<const QPixmap *>(data.ref) : QPixmap();
    case KindIcon:
        return data.ref ? static_cast<const QIcon *>(data.ref)->pixmap(64) : QPixmap();
    case KindString:
        return LoadPicture(data.strValue);
    default:
        return QPixmap();
    }
}

QIcon IconFromData(const TData &data)
{
    if (IsIcon(data)) return data.ref ? *static_cast<const QIcon *>(data.ref) : QIcon();
    const QPixmap picture = PictureFromData(data);
    return picture.isNull() ? QIcon() : QIcon(picture);
}
