// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/hiImage.h"

#include "controls/Pictures.h"

#include <QLabel>

THIImage::THIImage(QWidget *parent, int left, int top, int width, int height, const QByteArray &pictureName)
    : TWin(new QLabel(parent), left, top, width, height)
{
    label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (!pictureName.isEmpty()) {
        setName(pictureName);
        setPicture(LoadPicture(pictureName));
    }
}

QLabel *THIImage::label() const
{
    return static_cast<QLabel *>(widget());
}

void THIImage::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    if (label()) label()->setPixmap(picture);
}

void THIImage::setStretch(bool stretch)
{
    if (label()) label()->setScaledContents(stretch);
}

void THIImage::doPicture(TData &data, uint16_t)
{
    setPicture(PictureFromData(data));
}

void THIImage::getPicture(TData &data, uint16_t)
{
    SetBitmap(data, &m_picture);
}
