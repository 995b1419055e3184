// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/scheduler/DrtSchedulerWindow.h"

#include "runtime/hiEditMulti.h"
#include "schemes/scheduler/ScheduleRotation.h"

DrtSchedulerWindow::DrtSchedulerWindow(TMultiParent *element, QObject *parentControl)
    : SchedulerWindow(element, parentControl, ScheduleDayPanel::Drt, InputCount, PlacementKey)
{
    iface()->inputs[SetWeekday] = Point<&TScheduleRotation::doSelectDay>(m_rotation);
    finish(MondayPage);
}

THIEditMulti *DrtSchedulerWindow::create(TMultiParent *element, QObject *parentControl)
{
    return (new DrtSchedulerWindow(element, parentControl))->interfaceElement();
}
