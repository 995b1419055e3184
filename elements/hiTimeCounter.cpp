// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiTimeCounter.h"

THITimeCounter::~THITimeCounter() = default;
