// SPDX-License-Identifier: GPL-3.0-or-later
// The base class of every element: it carries no data of its own.
#pragma once

class TDebug
{
  public:
    TDebug() = default;
    TDebug(const TDebug &) = delete;
    TDebug &operator=(const TDebug &) = delete;
    virtual ~TDebug() = default;
};
