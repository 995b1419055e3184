// SPDX-License-Identifier: GPL-3.0-or-later
// The weekly scheduler of the dynamic RT. It learns the weekday from the DPS scheduler (input 5).
#pragma once

#include "schemes/scheduler/SchedulerWindow.h"

class DrtSchedulerWindow : public SchedulerWindow
{
    Q_GADGET
  public:
    // Input 5: the weekday digit "0" (Sunday) to "6"; inputs 6 to 12 bring the Monday ... Sunday page to
    // the front.
    enum Input : uint16_t {
        SetWeekday = 5,
        MondayPage,
        TuesdayPage,
        WednesdayPage,
        ThursdayPage,
        FridayPage,
        SaturdayPage,
        SundayPage,
        InputCount
    };
    Q_ENUM(Input)
    // Monday to Sunday.
    static constexpr Input DayPages[] = {MondayPage, TuesdayPage,  WednesdayPage, ThursdayPage,
                                         FridayPage, SaturdayPage, SundayPage};
    enum Event : uint16_t { EventCount = CommonEventCount };
    Q_ENUM(Event)
    static constexpr const char *PlacementKey = "rds.ini\\DRT Scheduler";

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    DrtSchedulerWindow(TMultiParent *element, QObject *parentControl);
};
