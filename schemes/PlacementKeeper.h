// Keeps a window's place in a settings section: restored when the window is first shown, saved by the
// save input (the container wires it to the moments the window goes away).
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

  private:
    TFormBase *m_form;
    WindowPlacement m_placement;
};
