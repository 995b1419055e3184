// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/rds/TrafficFlagsPanel.h"

#include "controls/hiCheckBox.h"
#include "elements/hiDoData.h"
#include "elements/hiFormatStr.h"
#include "runtime/hiEditMulti.h"

namespace {
struct Flag
{
    const char *caption;
    const char *mask;
    const char *key;
    uint16_t set;
    int stateEvent; // -1: none
};
const Flag Flags[] = {
    {"Traffic Program", "TP%1", "TP", TrafficFlagsPanel::SetTp, TrafficFlagsPanel::TpState},
    {"Traffic Announcement", "TA%1", "TA", TrafficFlagsPanel::SetTa, TrafficFlagsPanel::TaState},
    {"Music/Speech", "MS%1", "M/S", TrafficFlagsPanel::SetMs, -1},
};
// The index of the M/S box in Flags, as FlagChanged reports it.
constexpr int32_t MsFlag = 2;
} // namespace

TrafficFlagsPanel::TrafficFlagsPanel(TMultiParent *element, QObject *parentControl)
    : TRdsPanel(element, parentControl, "TrafficFlagsPanel", InputCount, DataOutputCount)
{
    std::vector<TEventPoint> load, save;
    for (int i = 0; i < 3; ++i) {
        const Flag &flag = Flags[i];
        auto *box = make<THICheckBox>(area(), 10, 10 + 20 * i, 200, 17, flag.caption);
        auto *command = make<THIFormatStr>(1);
        command->Mask = flag.mask;
        command->onFormatted = lineOutput();
        std::vector<TEventPoint> changed{Point<&THIFormatStr::doFormat>(command)};
        if (flag.stateEvent >= 0) changed.push_back(event(uint16_t(flag.stateEvent)));
        changed.push_back(withValue(i, event(FlagChanged)));
        box->onCheck = fanOut(changed);
        reportChanges({&box->onCheck});
        iface()->inputs[flag.set] = Point<&TCheckControl::doCheck>(box);
        iface()->dataPoints[i] = Point<&TCheckControl::getChecked>(box);
        if (i < 2) iface()->inputs[ToggleTp + i] = Point<&TCheckControl::doToggle>(box);
        boxKey(box, flag.key, load, save);
    }
    // A stored 0 changes no box, so nothing would tell the displays that the box says speech: after
    // loading, the M/S state is reported once as it stands (no command goes out for it).
    load.push_back(withValue(MsFlag, event(FlagChanged)));
    setLoadAndSave(load, save);
}

THIEditMulti *TrafficFlagsPanel::create(TMultiParent *element, QObject *parentControl)
{
    return (new TrafficFlagsPanel(element, parentControl))->interfaceElement();
}
