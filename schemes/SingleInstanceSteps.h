// The routing inside the single-instance guard: which reply leads to which next step.
#pragma once

#include "runtime/TEventPoint.h"

class SingleInstanceSteps : public TDebug
{
  public:
    // The title of the window a second instance brings to the foreground (exact, case-sensitive).
    QByteArray WindowTitle = "Fform";

    TEventPoint onSendMessage;
    TEventPoint onEnumerate;
    TEventPoint onBringToForeground;
    TEventPoint onSecondInstance;

    // Slot creation result: 0 (the name is taken) continues to `SendMessage` with an empty text.
    void doSlotCreated(TData &data, uint16_t index);
    // Whatever the send result: enumerate the windows, then report a second instance.
    void doMessageSent(TData &data, uint16_t index);
    // A window title: the one to look for continues to `BringToForeground`.
    void doWindowFound(TData &data, uint16_t index);
};
