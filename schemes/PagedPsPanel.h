// The paged PS panel of the RDS settings page: up to ten 8-character pages the encoder shows in turn, the
// change interval and "Send PS" (the PS command, then the DS command 300 ms later).
#pragma once

#include "schemes/PsPanelScheme.h"

class PagedPsPanel : public TPsPanelScheme
{
  public:
    static constexpr int PageCount = 10;

    enum Input : uint16_t {
        BringToFront = 0,
        Load = 1,
        Save = 2,
        // 0 hides the panel, 1 shows it.
        SetVisible = 3,
        // 1 shows pages 7 to 10, 0 hides them (their texts stay).
        ShowPagesSevenToTen = 4,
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
    PagedPsPanel(TMultiParent *element, QObject *parentControl);
};
