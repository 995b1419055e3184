// SPDX-License-Identifier: GPL-3.0-or-later
// A picture at a fixed place. Pictures stacked at one place are switched with doBringToFront, doShow and
// doHide (of the base); onClick reports a click on it.
#pragma once

#include "controls/Win.h"

#include <QPixmap>

class QLabel;

class THIImage : public TWin
{
  public:
    THIImage(QWidget *parent, int left, int top, int width, int height, const QByteArray &pictureName = {});

    // Properties.
    void setPicture(const QPixmap &picture);
    // Stretches the picture to the control's size (otherwise it is drawn at its own size, top left).
    void setStretch(bool stretch);
    const QPixmap &picture() const { return m_picture; }

    // Input: a picture (KindBitmap, KindIcon, or a picture name, see controls/Pictures.h).
    void doPicture(TData &data, uint16_t index);
    // Value handler: the picture (KindBitmap).
    void getPicture(TData &data, uint16_t index);

  private:
    QLabel *label() const;

    QPixmap m_picture;
};
