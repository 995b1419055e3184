// The scrolling PS panel of the RDS settings page: a text the encoder scrolls through the 8-character PS,
// the rolling mode, the change interval and "Send PS" (the PS command, then the DS command 300 ms later).
#pragma once

#include "schemes/PsPanelScheme.h"

class ScrollingPsPanel : public TPsPanelScheme
{
  public:
    enum Input : uint16_t {
        BringToFront = 0,
        Load = 1,
        Save = 2,
        // 0 hides the panel, 1 shows it.
        SetVisible = 3,
        // 0: the text may have 56 characters, 1: 24.
        ShortScrollingText = 4,
        InputCount = 5
    };
    enum Event : uint16_t {
        Command = 0,
        StaticDataSent = 1,
        PsTextSent = 2,
        PsIntervalMs = 3,
        PsKind = 4,
        DsMode = 5,
        EventCount = 6
    };

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl, TClassMultiBase *owner);

  private:
    ScrollingPsPanel(TMultiParent *element, QObject *parentControl);
};
