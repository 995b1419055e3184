// SPDX-License-Identifier: GPL-3.0-or-later
// A secondary window: hidden until something shows it, without a taskbar button unless asked for.
//
// A shaped window takes its outline from a picture: the picture's transparent pixels (or those of one
// colour, 0x00BBGGRR) are cut away from the window, which then has no frame.
#pragma once

#include "controls/FormBase.h"

class QPixmap;

class THIChildForm : public TFormBase
{
  public:
    THIChildForm(QWidget *parent, int left, int top, int width, int height, const QByteArray &caption = {});

    // Properties.
    void setTaskbarButton(bool shown);
    // Draws the picture as the window's background.
    void setBackground(const QPixmap &picture);
    // Cuts the window to the picture's shape: transparentColor -1 takes the picture's own transparency.
    void setMaskPicture(const QPixmap &picture, int32_t transparentColor = -1);
    // Both: the picture is the background and the shape.
    void setShape(const QPixmap &picture, int32_t transparentColor = -1);
};
