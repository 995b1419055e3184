// SPDX-License-Identifier: GPL-3.0-or-later
// Routes the two temperature reports of the encoder to the street and home display paths.
//
// With swap 0 the S report goes to path 1 and the H report to path 2; with swap 1 (any other value counts
// as 0) the other way round; while no swap was given, nothing passes.
#pragma once

#include "schemes/common/SchemeContainer.h"

#include <cstdint>

class QObject;

class SensorRouter : public TSchemeContainer
{
    Q_GADGET
  public:
    enum Input : uint16_t { ReportS = 0, ReportH = 1, Swap = 2, InputCount = 3 };
    Q_ENUM(Input)
    enum Event : uint16_t { Path1 = 0, Path2 = 1, EventCount = 2 };
    Q_ENUM(Event)

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    explicit SensorRouter(TMultiParent *element);
};
