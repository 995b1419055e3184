#include "schemes/SingleInstanceSteps.h"

void SingleInstanceSteps::doSlotCreated(TData &data, uint16_t)
{
    if (ToInteger(data) == 0) ContinueWithString(data, onSendMessage, QByteArray());
}

void SingleInstanceSteps::doMessageSent(TData &data, uint16_t)
{
    FireNone(onEnumerate);
    ContinueWithNone(data, onSecondInstance);
}

void SingleInstanceSteps::doWindowFound(TData &data, uint16_t)
{
    if (ToString(data) == WindowTitle) ContinueWithNone(data, onBringToForeground);
}
