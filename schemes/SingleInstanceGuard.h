// The single-instance guard, a sub-scheme of the main window. Input 0 runs the check. The first
// instance keeps the slot "Quiven" open; a later one posts an empty message to it, brings the windows
// titled "Fform" to the foreground and reports itself.
//   event 0: a message arrived in this instance's slot (value: the message text)
//   event 1: this instance is a second one and should close
#pragma once

#include "runtime/hiMultiBase.h"

class QObject;

class SingleInstanceGuard : public TClassMultiBase
{
  public:
    explicit SingleInstanceGuard(TMultiParent *element);

    // The creation routine for THIMultiElement (two outputs, no data points).
    static THIEditMulti *create(TMultiParent *element, QObject *parentControl, TClassMultiBase *owner);
};
