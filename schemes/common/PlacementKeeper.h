// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps a window's place in a settings section: restored when the window is first shown, saved by the
// save input (the container wires it to the moments the window goes away), and by the open-window save
// while the window is on screen (the container wires it to the program's settings saves, so a window
// left open all day keeps its place too).
#pragma once

#include "platform/WindowPlacement.h"
#include "runtime/TEventPoint.h"

class TFormBase;

class TPlacementKeeper : public TDebug
{
  public:
    // `property` is "rds.ini\<section>".
    TPlacementKeeper(TFormBase *form, const QByteArray &property);

    void doSave(TData &data, uint16_t index);
    // Saves only while the window is shown (a closed one wrote its place when it closed).
    void doSaveOpen(TData &data, uint16_t index);

  private:
    TFormBase *m_form;
    WindowPlacement m_placement;
};
