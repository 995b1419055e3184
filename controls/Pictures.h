// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures handed between elements. A KindBitmap record refers to a QPixmap and a KindIcon record to a
// QIcon, both kept alive by the element that fired them; a text names a picture: a file or resource path
// (":/pictures/tray1.png"), or a bare name of the program's pictures ("tray1" for ":/pictures/tray1.png").
#pragma once

#include "runtime/TData.h"

#include <QIcon>
#include <QPixmap>

QPixmap LoadPicture(const QByteArray &name);
// An empty picture for any other kind of record.
QPixmap PictureFromData(const TData &data);
QIcon IconFromData(const TData &data);
