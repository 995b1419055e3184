// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/DotMatrix.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace DotMatrix {
namespace {
// The bitmap face: every character is set this many pixels high, without smoothing, and each of its
// pixels becomes one dot. The face is the set-up's DejaVu Sans Mono, or the desktop's fixed-pitch face. A
// line of the face (with its ascent and descent) is about LinePixels high.
constexpr int FacePixels = 9;
constexpr qreal LinePixels = 11;

QFont bitmapFace()
{
    QFont face(QStringLiteral("DejaVu Sans Mono"));
    face.setStyleHint(QFont::TypeWriter);
    face.setPixelSize(FacePixels);
    face.setStyleStrategy(QFont::NoAntialias);
    face.setHintingPreference(QFont::PreferFullHinting);
    return face;
}

QImage raster(const QString &text, const QFont &face)
{
    const QFontMetrics metrics(face);
    QImage image(qMax(1, metrics.horizontalAdvance(text)), metrics.height(), QImage::Format_Grayscale8);
    image.fill(0);
    QPainter painter(&image);
    painter.setFont(face);
    painter.setPen(Qt::white);
    painter.drawText(0, metrics.ascent(), text);
    return image;
}
} // namespace

void Paint(QPainter &painter, const QRectF &box, const QString &text, qreal height, const QColor &color)
{
    if (text.isEmpty()) return;
    const QImage image = raster(text, bitmapFace());
    const qreal pitch = qMax<qreal>(1.0, height / LinePixels);
    const qreal dot = pitch * 0.8;
    const qreal top = box.top() + (box.height() - image.height() * pitch) / 2;
    const int columns = qMin(image.width(), int(box.width() / pitch) + 1);

    painter.save();
    painter.setClipRect(box);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    for (int y = 0; y < image.height(); ++y) {
        const uchar *line = image.constScanLine(y);
        for (int x = 0; x < columns; ++x)
            if (line[x] > 127) painter.drawEllipse(QRectF(box.left() + x * pitch, top + y * pitch, dot, dot));
    }
    painter.restore();
}
} // namespace DotMatrix
