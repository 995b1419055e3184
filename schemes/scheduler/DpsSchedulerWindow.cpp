// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/scheduler/DpsSchedulerWindow.h"

#include "elements/hiChangeMon.h"
#include "elements/hiDelete.h"
#include "elements/hiDoData.h"
#include "elements/hiIndexToChanel.h"
#include "elements/hiTime.h"
#include "elements/hiTimer.h"
#include "runtime/hiEditMulti.h"
#include "schemes/scheduler/ScheduleRotation.h"

DpsSchedulerWindow::DpsSchedulerWindow(TMultiParent *element, QObject *parentControl)
    : SchedulerWindow(element, parentControl, ScheduleDayPanel::Dps, InputCount, PlacementKey)
{
    buildWeekdayTracking();
    finish(MondayPage);
}

THIEditMulti *DpsSchedulerWindow::create(TMultiParent *element, QObject *parentControl)
{
    return (new DpsSchedulerWindow(element, parentControl))->interfaceElement();
}

void DpsSchedulerWindow::buildWeekdayTracking()
{
    auto *clock = make<THITime>();
    clock->Format = "W";
    auto *now = make<THIDoData>();
    now->dtData = Point<&THITime::getFormatNow>(clock);
    // "0W" becomes the single digit "W".
    auto *digit = make<THIDelete>();
    digit->Position = 1;
    digit->Count = 1;
    auto *change = make<THIChangeMon>();
    auto *dayOutput = make<THIIndexToChanel>(7);
    for (uint16_t weekday = 0; weekday < 7; ++weekday)
        dayOutput->onEvent[weekday] = event(DaysBegun[(weekday + 6) % 7]);
    now->onEmitted = Point<&THIDelete::doDelete>(digit);
    digit->onDeleted = Point<&THIChangeMon::doCheck>(change);
    change->onChanged = fanOut({Point<&TScheduleRotation::doSelectDay>(m_rotation), event(Weekday),
                                Point<&THIIndexToChanel::doRoute>(dayOutput)});

    auto *timer = make<THITimer>();
    timer->setInterval(WeekdayInterval);
    timer->onTick = Point<&THIDoData::doEmit>(now);
    timer->setEnabled(true);
}
