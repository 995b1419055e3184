// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/hiChildForm.h"

#include "controls/ColorRef.h"

#include <QBitmap>
#include <QPixmap>
#include <QWidget>

THIChildForm::THIChildForm(QWidget *parent, int left, int top, int width, int height,
                           const QByteArray &caption)
    : TFormBase(parent, left, top, width, height, caption, Qt::Tool, false)
{
}

void THIChildForm::setTaskbarButton(bool shown)
{
    if (widget())
        setWindowFlags((widget()->windowFlags() & ~Qt::WindowType_Mask) | (shown ? Qt::Window : Qt::Tool));
}

void THIChildForm::setBackground(const QPixmap &picture)
{
    if (!widget()) return;
    QPalette palette = widget()->palette();
    palette.setBrush(QPalette::Window, QBrush(picture));
    widget()->setPalette(palette);
    widget()->setAutoFillBackground(true);
}

void THIChildForm::setMaskPicture(const QPixmap &picture, int32_t transparentColor)
{
    if (!widget()) return;
    // The shape is in the window's own pixels: a picture made at a higher pixel ratio is brought down
    // to them first, pixel for pixel (no smoothing, which would blur the key colour's edge).
    const QImage image =
        picture.toImage()
            .convertToFormat(QImage::Format_ARGB32)
            .scaled(picture.deviceIndependentSize().toSize(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QImage mask = transparentColor < 0 ? image.createAlphaMask()
                                             : image.createMaskFromColor(ColorFromRef(transparentColor).rgb(),
                                                                         Qt::MaskInColor);
    setFrameless(true);
    widget()->setMask(QBitmap::fromImage(mask));
}

void THIChildForm::setShape(const QPixmap &picture, int32_t transparentColor)
{
    setBackground(picture);
    setMaskPicture(picture, transparentColor);
}
