// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: frameless (the container builds its title image and title-bar buttons from other
// controls), dragged by its surface, shown when the program starts, with a taskbar button. It owns the
// program's message boxes.
//
// Closing it ends the program: after onClose the hooks are disabled, so that tearing the program down
// fires nothing, and the message loop ends. Hiding it (to the tray) does not end the program, and neither
// does closing the last other window.
#pragma once

#include "controls/FormBase.h"

class THIMainForm : public TFormBase
{
  public:
    THIMainForm(QWidget *parent, int left, int top, int width, int height, const QByteArray &caption = {});
    ~THIMainForm() override;

    // Input: flashes the taskbar button once.
    void doFlash(TData &data, uint16_t index);

  protected:
    void closed() override;
};
