// SPDX-License-Identifier: GPL-3.0-or-later
// What a window on a private X display shows, taken with xwd and read into a QImage (true-colour
// pictures of 24 or 32 bits a pixel, as Xvfb's 24-bit screen gives).
#pragma once

#include "XvfbDisplay.h"

#include <QImage>
#include <QtEndian>
#include <bit>

namespace WindowPictureDetail {
// The fields of an XWD file's header used here, by position (each a big-endian 32-bit number).
enum Field {
    HeaderSize = 0,
    Width = 4,
    Height = 5,
    ByteOrder = 7,
    BitsPerPixel = 11,
    BytesPerLine = 12,
    RedMask = 14,
    GreenMask = 15,
    BlueMask = 16,
    ColourCount = 19,
    FieldCount = 25
};
constexpr int ColourEntrySize = 12;

inline quint32 field(const QByteArray &file, Field which)
{
    return qFromBigEndian<quint32>(file.constData() + 4 * which);
}
// One colour component of `pixel`, scaled to 0..255.
inline int component(quint32 pixel, quint32 mask)
{
    if (mask == 0) return 0;
    const quint32 value = (pixel & mask) >> std::countr_zero(mask);
    return int(value * 255 / (mask >> std::countr_zero(mask)));
}
} // namespace WindowPictureDetail

// A null image when the file is not a true-colour XWD picture of 24 or 32 bits a pixel.
inline QImage ImageFromXwd(const QByteArray &file)
{
    using namespace WindowPictureDetail;
    if (file.size() < 4 * FieldCount) return QImage();
    const quint32 bits = field(file, BitsPerPixel), width = field(file, Width), height = field(file, Height);
    const quint32 perLine = field(file, BytesPerLine);
    const qint64 start = qint64(field(file, HeaderSize)) + qint64(field(file, ColourCount)) * ColourEntrySize;
    if ((bits != 24 && bits != 32) || start + qint64(perLine) * height > file.size()) return QImage();
    const quint32 red = field(file, RedMask), green = field(file, GreenMask), blue = field(file, BlueMask);
    const bool bigEndian = field(file, ByteOrder) != 0;
    QImage image(int(width), int(height), QImage::Format_RGB32);
    for (quint32 y = 0; y < height; ++y) {
        const uchar *line = reinterpret_cast<const uchar *>(file.constData() + start + qint64(perLine) * y);
        for (quint32 x = 0; x < width; ++x) {
            const uchar *at = line + x * (bits / 8);
            quint32 pixel = 0;
            for (quint32 b = 0; b < bits / 8; ++b)
                pixel |= quint32(at[bigEndian ? bits / 8 - 1 - b : b]) << (8 * b);
            image.setPixel(int(x), int(y),
                           qRgb(component(pixel, red), component(pixel, green), component(pixel, blue)));
        }
    }
    return image;
}

// What `window` shows now; a null image when xwd failed.
inline QImage WindowPicture(const XvfbDisplay &display, const QByteArray &window)
{
    return ImageFromXwd(display.run(QStringLiteral("xwd"), {"-silent", "-id", window}));
}
