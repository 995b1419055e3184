// Routes the two temperature reports of the encoder to the street and home display paths.
//
// Inputs: 0 the S report, 1 the H report, 2 the swap (0 or 1). Outputs: 0 path 1, 1 path 2. With swap 0
// the S report goes to path 1 and the H report to path 2; with swap 1 the other way round; while no swap
// was given, nothing passes.
#pragma once

#include "runtime/hiMultiBase.h"

#include <cstdint>

class QObject;

class SensorRouter : public TClassMultiBase
{
  public:
    enum : uint16_t { ReportS = 0, ReportH = 1, Swap = 2 };
    enum : uint16_t { Path1 = 0, Path2 = 1 };

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl, TClassMultiBase *owner);

  private:
    explicit SensorRouter(TMultiParent *element);
};
