// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/connection/SensorRouter.h"

#include "runtime/Read.h"
#include "runtime/hiEditMulti.h"

namespace {

class TSensorSwitch : public TDebug
{
  public:
    void doReport(TData &data, uint16_t report)
    {
        if (m_swap < 0) return;
        const int path = report ^ m_swap;
        ContinueWith(data, path == 0 ? onPath1 : onPath2);
    }
    void doSwap(TData &data, uint16_t) { m_swap = ToInteger(data) == 1 ? 1 : 0; }

    TEventPoint onPath1;
    TEventPoint onPath2;

  private:
    int m_swap = -1;
};

} // namespace

SensorRouter::SensorRouter(TMultiParent *element)
{
    TSensorSwitch *router = make<TSensorSwitch>();
    THIEditMulti *iface = makeInterface(element, InputCount, 0);
    iface->inputs[ReportS] = Point<&TSensorSwitch::doReport>(router, ReportS);
    iface->inputs[ReportH] = Point<&TSensorSwitch::doReport>(router, ReportH);
    iface->inputs[Swap] = Point<&TSensorSwitch::doSwap>(router);
    router->onPath1 = event(Path1);
    router->onPath2 = event(Path2);
}

THIEditMulti *SensorRouter::create(TMultiParent *element, QObject *)
{
    return (new SensorRouter(element))->interfaceElement();
}
