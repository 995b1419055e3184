// SPDX-License-Identifier: GPL-3.0-or-later
// quiven-remote's log of refusals (connections and requests refused or cut off), through the program's
// one refusal log (runtime/RefusalLog.h): at most one line a second for each kind, with at most 200 bytes
// of what was refused; the lines held back are counted, and the count of each kind is logged once a minute.
#pragma once

#include <QByteArrayView>
#include <QString>

namespace RemoteRefusals {

// Logs "<kind>: <detail>" unless a line of `kind` went out less than a second ago.
void Note(QByteArrayView kind, const QString &detail);

} // namespace RemoteRefusals
