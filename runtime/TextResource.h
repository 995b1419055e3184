// SPDX-License-Identifier: GPL-3.0-or-later
// Named text resources ("STR1" to "STR10"): long item lists kept out of the containers' code.
#pragma once

#include <QByteArray>

// The bytes of the resource up to its first NUL; empty when there is no such resource.
QByteArray LoadTextResource(const char *name);
