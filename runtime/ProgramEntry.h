// SPDX-License-Identifier: GPL-3.0-or-later
// The process entry: the credit box for "/ih", or the main container, the start list and the loop.
#pragma once

#include <QStringList>

class TClassMultiBase;

using TBuildMainContainer = TClassMultiBase *(*)();

// The one-line credit shown for the single argument "/ih".
extern const char *const ProgramCredit;

// Needs an application object. Returns the process exit code.
int ProgramEntry(const QStringList &arguments, TBuildMainContainer buildMain);
