// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/rds/ClockTimeSender.h"

#include "controls/hiCheckBox.h"
#include "elements/ClockTimeGroupCode.h"
#include "elements/hiIndexToChanel.h"
#include "elements/hiMathParse.h"
#include "elements/hiMemory.h"
#include "elements/hiTimer.h"
#include "runtime/hiEditMulti.h"
#include "schemes/rds/ClockReading.h"
#include "schemes/rds/ClockTimeCommand.h"

#include <QWidget>

ClockTimeSender::ClockTimeSender(TMultiParent *element, QObject *parentControl, const TPagePlace &place)
    : TRdsPanelScheme(element, InputCount, DataOutputCount)
{
    auto *box = make<THICheckBox>(qobject_cast<QWidget *>(parentControl), place.left, place.top, place.width,
                                  place.height, "Transmit CT");
    auto *wanted = make<THIMemory>();
    wanted->setInitial(IntegerData(0));

    auto *timer = make<THITimer>();
    timer->setInterval(1000);
    auto *reading = make<TClockReading>();
    auto *group = make<ClockTimeGroupCode>();
    group->dtYear = Point<&TClockReading::getPart>(reading, TClockReading::Year);
    group->dtMonth = Point<&TClockReading::getPart>(reading, TClockReading::Month);
    group->dtDay = Point<&TClockReading::getPart>(reading, TClockReading::Day);
    group->dtHour = Point<&TClockReading::getPart>(reading, TClockReading::Hour);
    group->dtMinute = Point<&TClockReading::getPart>(reading, TClockReading::Minute);
    auto *command = make<TClockTimeCommand>();
    command->dtOffset = Point<&TClockReading::getPart>(reading, TClockReading::Offset);
    reading->onRead = Point<&ClockTimeGroupCode::doBuild>(group);
    group->onPayload = Point<&TClockTimeCommand::doPayload>(command);
    command->onCommand = event(Command);
    timer->onTick = fanOut({Point<&TClockReading::doRead>(reading), event(ClockTick)});

    // The timer runs while clock time is wanted and the link is open.
    auto *decision = make<THIMathParse>(2);
    decision->setMathStr("(%1=1)and(%2=1)");
    decision->dtX[0] = Point<&THIMemory::getCurrent>(wanted);
    decision->dtX[1] = outside(LinkConnected);
    auto *run = make<THIIndexToChanel>(2);
    run->onEvent[0] = Point<&THITimer::doStop>(timer);
    run->onEvent[1] = Point<&THITimer::doStart>(timer);
    decision->onResult = Point<&THIIndexToChanel::doRoute>(run);
    const TEventPoint decide = Point<&THIMathParse::doCalc>(decision);
    box->onCheck = fanOut({Point<&THIMemory::doSetValue>(wanted), withValue(3, event(FlagChanged)), decide});

    // A stored 1 ticks the box; a stored 0 leaves it as it is.
    std::vector<TEventPoint> load, save;
    boxKey(box, "CT", load, save);

    std::vector<TEventPoint> &in = iface()->inputs;
    in[Load] = load.front();
    in[Save] = save.front();
    in[LinkStateChanged] = decide;
    in[ClockTimeVariant] = Point<&TClockTimeCommand::doVariant>(command);
    in[SetTransmitCt] = Point<&TCheckControl::doCheck>(box);
    iface()->dataPoints[TransmitCt] = Point<&TCheckControl::getChecked>(box);
    createSubSchemes();
}
