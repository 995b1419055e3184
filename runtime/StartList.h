// SPDX-License-Identifier: GPL-3.0-or-later
// The start list: window elements register here when constructed; running it notifies them in order.
#pragma once

#include "runtime/TDebug.h"

using TStartNotification = void (*)(TDebug *element);

void AddStartNotification(TStartNotification notify, TDebug *element);
// Calls every notification in the order of registration, empties the list and sets the start flag.
void RunStartList();
bool StartFlag();
void SetStartFlag(bool started);
// Forgets pending notifications of an element that is being freed.
void RemoveStartNotifications(TDebug *element);
