// SPDX-License-Identifier: GPL-3.0-or-later
// Maps the positions of a list-type control to numbers, and keeps the objects registered with it.
#pragma once

#include "runtime/TDebug.h"

#include <QByteArray>
#include <cstdint>
#include <vector>

class THIIndexManager : public TDebug
{
  public:
    // The number list: one number per line (CR LF or LF); a line end after the last line adds nothing.
    void setList(const QByteArray &text);

    // The number at `position`, or -1 outside the list.
    int32_t numberAt(int32_t position) const;
    void addObject(TDebug *object);
    void removeObject(TDebug *object);
    const std::vector<TDebug *> &objects() const { return m_objects; }

  private:
    std::vector<int32_t> m_numbers;
    std::vector<TDebug *> m_objects;
};
