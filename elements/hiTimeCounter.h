// SPDX-License-Identifier: GPL-3.0-or-later
// The time counter: one panel creates it, but nothing is ever wired to it, so it has no inputs and never
// fires.
#pragma once

#include "runtime/TDebug.h"

class THITimeCounter : public TDebug
{
  public:
    ~THITimeCounter() override;
};
